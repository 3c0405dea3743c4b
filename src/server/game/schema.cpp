/*
 * Describes the four tables once, as data with two uses. schemaScript turns the descriptions into
 * CREATE statements, and a save looks up its table and columns here to learn which names exist and
 * what each column accepts. The list is built on first use and stays unchanged, so the references
 * handed out are good for the rest of the run.
 */
#include "server/game/schema.h"

#include <algorithm>

#include "server/game/bad_request.h"
#include "wire/columns.h"

namespace dashlings::server {
namespace {

/// An id is never given out twice: a device, or its list of news already shown, may still remember it.
constexpr std::string_view kSerial = "INTEGER PRIMARY KEY AUTOINCREMENT";
// For rows that take their id from the save's key. SQLite picks one only when an INSERT leaves it
// out.
constexpr std::string_view kPlayerId = "INTEGER PRIMARY KEY";
// The default lets an INSERT name just some of the columns: the others start at 0 instead of
// breaking NOT NULL.
constexpr std::string_view kNumber = "INTEGER NOT NULL DEFAULT 0";
constexpr std::string_view kText = "TEXT NOT NULL DEFAULT ''";
constexpr std::string_view kLink = "TEXT NOT NULL DEFAULT 'none'";

// Each ranking is answered from its index alone. The trigger makes an edited news item show again.
constexpr char kIndexesAndTriggers[] = R"(
    CREATE INDEX players_by_rate ON players (del, rate);
    CREATE INDEX players_by_allscore ON players (del, allscore, modified);
    CREATE INDEX players_by_monthscore ON players (del, monthscore, modified);
    CREATE INDEX players_by_dayscore ON players (del, dayscore, modified);
    CREATE INDEX players_by_cpu ON players (cpu);
    CREATE INDEX flags_by_presence ON flags (connect, modified);
    CREATE TRIGGER masters_edited AFTER UPDATE ON masters WHEN NEW.modified = OLD.modified BEGIN
        UPDATE masters SET modified = max(unixepoch(), OLD.modified + 1) WHERE id = NEW.id;
    END;
)";

// A column given no Writable stays at Writable::No, so a save that names it is refused. Here that
// covers the id and the last four.
Table players() {
    return {tables::kPlayers,
            {{columns::kId, kSerial},
             {columns::kName, "TEXT UNIQUE", Writable::Name},
             {columns::kRate, "INTEGER NOT NULL DEFAULT 1000", Writable::Whole},
             {columns::kPoint, kNumber, Writable::Whole},
             {columns::kBuyPoint, kNumber, Writable::Whole},
             {columns::kAllScore, kNumber, Writable::Whole},
             {columns::kMonthScore, kNumber, Writable::Whole},
             {columns::kDayScore, kNumber, Writable::Whole},
             {columns::kMatchPl, kNumber, Writable::Whole},
             {columns::kMatchCp, kNumber, Writable::Whole},
             {columns::kCpu, kNumber},
             {columns::kData, kText},
             {columns::kDel, kNumber},
             {columns::kModified, kNumber}}};
}

Table flags() {
    return {tables::kFlags,
            {{columns::kId, kPlayerId},
             {columns::kConnect, "INTEGER", Writable::WholeOrEmpty},
             {columns::kModified, kNumber}}};
}

Table recordTimes() {
    Table table{
        tables::kRecordTime,
        {{columns::kId, kPlayerId}, {columns::kCreated, kNumber, Writable::Whole}, {columns::kModified, kNumber}}};
    for (int stage = 1; stage <= kStageCount; ++stage) {
        // INTEGER affinity in SQLite still keeps fractions: 61.25 is stored as a real, while 61.0
        // becomes the integer 61.
        table.columns.push_back({std::to_string(stage), kNumber, Writable::Decimal});
    }
    return table;
}

// No column here is writable, so a save to this table is refused. When an UPDATE leaves modified
// alone, the trigger raises it by at least 1, so two edits within one second still differ: 100
// becomes 101 even if the clock still reads 100.
Table masters() {
    return {tables::kMasters,
            {{columns::kId, kSerial},
             {columns::kInfo, kText},
             {columns::kData1, "NUMERIC NOT NULL DEFAULT 0"},
             {columns::kData2, kNumber},
             {columns::kData3, kNumber},
             {columns::kData4, kText},
             {columns::kData5, kText},
             {columns::kData6, kText},
             {columns::kData7, kLink},
             {columns::kData8, kLink},
             {columns::kModified, "INTEGER NOT NULL DEFAULT (unixepoch())"}}};
}

const std::vector<Table>& tables() {
    static const std::vector<Table> kTables{players(), flags(), recordTimes(), masters()};
    return kTables;
}

}  // namespace

const Column& Table::column(std::string_view columnName) const {
    const auto found = std::ranges::find(columns, columnName, &Column::name);
    if (found == columns.end()) throw BadRequest("no such column in " + name);
    return *found;
}

const Table& tableNamed(std::string_view name) {
    const auto found = std::ranges::find(tables(), name, &Table::name);
    if (found == tables().end()) throw BadRequest("no such table");
    return *found;
}

// Plain CREATE statements fail on a table that exists, so the script can run only once on a
// database.
std::string schemaScript() {
    std::string script;
    for (const Table& table : tables()) {
        script += "CREATE TABLE " + table.name;
        const char* separator = " (";
        for (const Column& column : table.columns) {
            script += separator + column.quoted() + ' ' + std::string(column.definition);
            separator = ", ";
        }
        script += ");\n";
    }
    // Indexes and triggers go last because their tables must exist first. They spell out table and
    // column names, so a name changed in the wire constants has to change there too.
    return script + kIndexesAndTriggers;
}

}  // namespace dashlings::server
