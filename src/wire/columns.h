#pragma once

// The game server's tables, and the names of their columns, as the game asks for them and the server declares them.

namespace dashlings {

namespace tables {
inline constexpr char kPlayers[] = "players";
inline constexpr char kFlags[] = "flags";
inline constexpr char kRecordTime[] = "recordtime";
inline constexpr char kMasters[] = "masters";
}  // namespace tables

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
}  // namespace columns

}  // namespace dashlings
