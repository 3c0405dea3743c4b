#include "server/game/schema.h"

#include <algorithm>

#include "server/game/bad_request.h"

namespace dashlings::server {
namespace {

constexpr int kStageCount = 15;

/// An id is never given out twice: a device, or its list of news already shown, may still remember it.
constexpr std::string_view kSerial = "INTEGER PRIMARY KEY AUTOINCREMENT";
constexpr std::string_view kPlayerId = "INTEGER PRIMARY KEY";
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

Table players() {
    return {"players",
            {{"id", kSerial},
             {"name", "TEXT UNIQUE", Writable::Name},
             {"rate", "INTEGER NOT NULL DEFAULT 1000", Writable::Whole},
             {"point", kNumber, Writable::Whole},
             {"buypoint", kNumber, Writable::Whole},
             {"allscore", kNumber, Writable::Whole},
             {"monthscore", kNumber, Writable::Whole},
             {"dayscore", kNumber, Writable::Whole},
             {"matchpl", kNumber, Writable::Whole},
             {"matchcp", kNumber, Writable::Whole},
             {"cpu", kNumber},
             {"data", kText},
             {"del", kNumber},
             {"modified", kNumber}}};
}

Table flags() {
    return {"flags", {{"id", kPlayerId}, {"connect", "INTEGER", Writable::WholeOrEmpty}, {"modified", kNumber}}};
}

Table recordTimes() {
    Table table{"recordtime", {{"id", kPlayerId}, {"created", kNumber, Writable::Whole}, {"modified", kNumber}}};
    for (int stage = 1; stage <= kStageCount; ++stage) {
        table.columns.push_back({std::to_string(stage), kNumber, Writable::Decimal});
    }
    return table;
}

Table masters() {
    return {"masters",
            {{"id", kSerial},
             {"info", kText},
             {"data1", "NUMERIC NOT NULL DEFAULT 0"},
             {"data2", kNumber},
             {"data3", kNumber},
             {"data4", kText},
             {"data5", kText},
             {"data6", kText},
             {"data7", kLink},
             {"data8", kLink},
             {"modified", "INTEGER NOT NULL DEFAULT (unixepoch())"}}};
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
    return script + kIndexesAndTriggers;
}

}  // namespace dashlings::server
