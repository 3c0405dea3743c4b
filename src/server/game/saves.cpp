/*
 * Turns one save request into an UPDATE, or an INSERT when there is no row to change. Table and
 * column names in the SQL come from the schema, which also picks the parser for each value, while
 * the values travel apart from the text, behind placeholders. Key, fields and values are all
 * parsed before the first statement runs, so a parsing error leaves the database as it was.
 */
#include "server/game/saves.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/game/bad_request.h"
#include "server/game/schema.h"
#include "wire/columns.h"

namespace dashlings::server {
namespace {

/// Eight characters of the longest kind.
constexpr std::size_t kMaxNameBytes = 32;

/// The columns that a save writes, and their values.
struct Assignments {
    std::string columns;
    Sql values;

    // Both lists grow together, so the nth placeholder belongs to the nth column.
    void add(const Column& column, SqlValue value) {
        const std::string separator = columns.empty() ? "" : ", ";
        columns += separator + column.quoted();
        values.text += separator + '?';
        values.values.push_back(std::move(value));
    }
};

bool isUtf8(std::string_view text) {
    try {
        // dump throws type_error on bytes that are not UTF-8. Good text gives at least its two
        // quotes, so the result is never empty.
        return !nlohmann::json(text).dump().empty();
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

std::string parseName(std::string_view text) {
    // The unsigned char matters: where char is signed, the bytes of Japanese letters would be
    // negative and count as control characters.
    const bool hasControl = std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
    if (text.empty() || text.size() > kMaxNameBytes || hasControl || !isUtf8(text)) throw BadRequest("not a name");
    return std::string(text);
}

SqlValue parseValue(const Column& column, std::string_view text) {
    switch (column.writable) {
        case Writable::Whole: return parseWhole(text);
        case Writable::WholeOrEmpty: return text.empty() ? SqlValue() : parseWhole(text);
        case Writable::Decimal: return parseDecimal(text);
        case Writable::Name: return parseName(text);
        case Writable::No: break;
    }
    throw BadRequest(column.name + " cannot be written");
}

constexpr std::string_view kKeyStarts[] = {"`id`=", "id="};

/// Nothing when the key asks for a new row.
std::optional<std::int64_t> parseKey(std::string_view key) {
    // Has to come before the prefixes: "id=" alone means a new row, but the loop would pass its
    // empty rest to parseWhole, which throws. "id=42" gives 42.
    if (asksForNewRow(key)) return std::nullopt;
    for (const std::string_view start : kKeyStarts) {
        if (key.starts_with(start)) return parseWhole(key.substr(start.size()));
    }
    throw BadRequest("a row is saved by its id");
}

Assignments parseAssignments(const Table& table, const Fields& request, std::int64_t now) {
    Assignments assignments;
    for (const auto& [name, text] : Fields(request.required("values"), ';', '=')) {
        const Column& column = table.column(name);
        assignments.add(column, parseValue(column, text));
    }
    const std::string_view autoTime = request.optional("autoTime", "true");
    if (autoTime != "true" && autoTime != "false") throw BadRequest("autoTime is true or false");
    // No table lets a request write this column, so it cannot be in the list already.
    if (autoTime == "true") assignments.add(table.column(columns::kModified), now);
    return assignments;
}

}  // namespace

bool asksForNewRow(std::string_view key) {
    return key.empty() || std::ranges::find(kKeyStarts, key) != std::end(kKeyStarts);
}

void saveRow(Database& database, const Fields& request, std::int64_t now) {
    const Table& table = tableNamed(request.required("table"));
    const std::optional<std::int64_t> id = parseKey(request.optional("key"));
    Assignments row = parseAssignments(table, request, now);

    if (id) {
        // SQLite's row-value form, SET (a, b) = (?, ?), takes the same two lists as the INSERT
        // below. The id comes last, in the text and in the values.
        const Sql update = Sql{"UPDATE " + table.name + " SET (" + row.columns + ") = ("} + row.values;
        if (database.change(update + Sql{") WHERE id = ?", {*id}}) > 0) return;
        // Only registration makes a player. A presence or a record time comes with the first save of it.
        if (table.name == tables::kPlayers) throw BadRequest("no such player");
        // Without the id from the key, SQLite would pick one of its own for the new row.
        row.add(table.column(columns::kId), *id);
    }
    database.change(Sql{"INSERT INTO " + table.name + " (" + row.columns + ") VALUES ("} + row.values + Sql{")"});
}

}  // namespace dashlings::server
