// The parser of the conditions and orderings that requests word in SQL. The input is a table's name, a line break,
// and the text, which is read both as a condition and as an ordering.
//
// What comes out for SQLite holds nothing of the request's own text: only the schema's names, the grammar's words and
// operators, and a `?` for each value. And SQLite takes it.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "check.h"
#include "server/game/bad_request.h"
#include "server/game/condition.h"
#include "server/game/database.h"
#include "server/game/schema.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

constexpr std::string_view kWords[] = {"AND", "OR", "TRUE", "LIKE", "ESCAPE", "DESC"};
/// Longest first, as the parser reads them.
constexpr std::string_view kSigns[] = {"<=", ">=", "!=", "<>", R"('\')", "=", "<", ">", "(", ")", ",", "?"};

/// The number of `?`, or -1 when the text holds something that is not the server's own.
int placeholdersIn(std::string_view sql, const server::Table& table) {
    int count = 0;
    while (!sql.empty()) {
        if (sql.front() == ' ') {
            sql.remove_prefix(1);
        } else if (sql.front() == '"') {
            const std::size_t close = sql.find('"', 1);
            if (close == sql.npos) return -1;
            const std::string_view name = sql.substr(1, close - 1);
            if (std::ranges::none_of(table.columns, [&](const server::Column& column) { return column.name == name; }))
                return -1;
            sql.remove_prefix(close + 1);
        } else {
            const auto word = std::ranges::find_if(kWords, [&](std::string_view w) {
                return sql.starts_with(w) &&
                       (sql.size() == w.size() || !std::isalnum(static_cast<unsigned char>(sql[w.size()])));
            });
            const auto sign = std::ranges::find_if(kSigns, [&](std::string_view s) { return sql.starts_with(s); });
            if (word == std::end(kWords) && sign == std::end(kSigns)) return -1;
            if (sign != std::end(kSigns) && *sign == "?") ++count;
            sql.remove_prefix(word != std::end(kWords) ? word->size() : sign->size());
        }
    }
    return count;
}

server::Database& database() {
    static server::Database made(":memory:");
    static const bool hasTables = (made.runScript(server::schemaScript()), true);
    (void)hasTables;
    return made;
}

void checkCondition(const server::Table& table, std::string_view text) {
    server::Condition condition;
    try {
        condition = server::parseCondition(table, text);
    } catch (const server::BadRequest&) {
        return;
    }
    const server::Sql& sql = condition.sql;
    const int placeholders = placeholdersIn(sql.text, table);
    expect(placeholders >= 0, "a condition's SQL is made of schema names, operators and ?", [&] { return sql.text; });
    expect(static_cast<std::size_t>(placeholders) == sql.values.size(), "each ? of a condition has one value",
           [&] { return sql.text; });
    expect(condition.required.size() <= sql.values.size(), "a required comparison is one of the condition's");
    try {
        database().query(server::Sql{"SELECT count(*) FROM " + table.name + " WHERE "} + sql);
    } catch (const std::exception& failure) {
        expect(false, "SQLite takes every condition that parses", [&] { return sql.text + '\n' + failure.what(); });
    }
}

void checkOrdering(const server::Table& table, std::string_view text) {
    std::string ordering;
    try {
        ordering = server::parseOrdering(table, text);
    } catch (const server::BadRequest&) {
        return;
    }
    expect(placeholdersIn(ordering, table) == 0, "an ordering is made of schema names, DESC and commas",
           [&] { return ordering; });
    try {
        database().query(server::Sql{"SELECT count(*) FROM " + table.name + " ORDER BY " + ordering});
    } catch (const std::exception& failure) {
        expect(false, "SQLite takes every ordering that parses", [&] { return ordering + '\n' + failure.what(); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = textOf(data, size);
    const server::Table* table = nullptr;
    try {
        table = &server::tableNamed(takeUntil(text, '\n'));
    } catch (const server::BadRequest&) {
        return -1;  // not worth keeping
    }
    checkCondition(*table, text);
    checkOrdering(*table, text);
    return 0;
}
