#pragma once

// The game server's tables, and the names of their columns, as the game asks for them and the server declares them.

namespace dashlings {

namespace tables {
inline constexpr char kPlayers[] = "players";
inline constexpr char kFlags[] = "flags";
inline constexpr char kRecordTime[] = "recordtime";
inline constexpr char kMasters[] = "masters";
/// What a player holds of the masters' items, and a log of what was given.
inline constexpr char kItems[] = "items";
inline constexpr char kLogs[] = "logs";
}  // namespace tables

/// The stages are numbered from 1 to this, five to each map; recordtime has a column for each.
inline constexpr int kStageCount = 15;

namespace columns {
// Of every table.
inline constexpr char kId[] = "id";
inline constexpr char kModified[] = "modified";

// Of players.
inline constexpr char kName[] = "name";
inline constexpr char kRate[] = "rate";
inline constexpr char kPoint[] = "point";  ///< Gold.
inline constexpr char kBuyPoint[] = "buypoint";
inline constexpr char kAllScore[] = "allscore";
inline constexpr char kMonthScore[] = "monthscore";
inline constexpr char kDayScore[] = "dayscore";
inline constexpr char kMatchPl[] = "matchpl";
inline constexpr char kMatchCp[] = "matchcp";
inline constexpr char kCpu[] = "cpu";
inline constexpr char kData[] = "data";
inline constexpr char kDel[] = "del";
/// Not stored: a ranking's answer gives each row's place under it.
inline constexpr char kRank[] = "rank";

// Of flags.
inline constexpr char kConnect[] = "connect";

// Of recordtime, whose other columns are the stages' numbers.
inline constexpr char kCreated[] = "created";

// Of masters.
inline constexpr char kInfo[] = "info";
inline constexpr char kData1[] = "data1";
inline constexpr char kData2[] = "data2";
inline constexpr char kData3[] = "data3";
inline constexpr char kData4[] = "data4";
inline constexpr char kData5[] = "data5";
inline constexpr char kData6[] = "data6";
inline constexpr char kData7[] = "data7";
inline constexpr char kData8[] = "data8";

// Of items.
inline constexpr char kMid[] = "mid";  ///< The master's id of the item; also of logs.
inline constexpr char kNo[] = "no";
inline constexpr char kQty[] = "qty";  ///< How many are held.
inline constexpr char kUse[] = "use";  ///< How many were ever used.

// Of logs, beside data, the amount given.
inline constexpr char kCase[] = "case";
inline constexpr char kNum[] = "num";  ///< The item's no.
}  // namespace columns

}  // namespace dashlings
