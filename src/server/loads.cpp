/*
 * Answers the reading requests by building SQL from their fields and writing the rows as JSON.
 * Tables and columns are looked up in the schema, while values travel beside the text and are
 * bound to its question marks. loadRows and rankRows share selectPage for the condition, order and
 * page, and objectsOf for the result; countRows needs just one number. Fields are parsed before
 * the first use of the database, so a malformed request never reaches it.
 */
#include "server/loads.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "server/bad_request.h"
#include "server/computer_racers.h"
#include "server/condition.h"

namespace dashlings::server {
namespace {

using nlohmann::json;

// Sent bare, not as JSON, when a load or a ranking finds no rows.
constexpr char kNoData[] = "NoData";

/// A larger `limit` is cut down to these. The game's longest list is of the players now in matches; every ranked row
/// costs a count over the table, and the game asks for one.
constexpr std::int64_t kMaxLoadedRows = 5000;
constexpr std::int64_t kMaxRankedRows = 20;

// A negative limit would slip under the cap in selectPage, since std::min keeps the smaller
// number, and SQLite takes it for no limit at all.
std::int64_t parseCount(std::string_view text) {
    const std::int64_t count = parseWhole(text);
    if (count < 0) throw BadRequest("a negative limit or offset");
    return count;
}

std::string orderBy(const Table& table, const Fields& request) {
    return " ORDER BY " + parseOrdering(table, request.optional("order", "id ASC"));
}

/// Selects every column of the requested page of the rows that satisfy `condition`.
Sql selectPage(const Table& table, const Condition& condition, const Fields& request, std::int64_t maxRows) {
    std::string columns;
    for (const Column& column : table.columns) columns += (columns.empty() ? "" : ", ") + column.quoted();
    // Without a limit even type "all" gets one row. With maxRows 5000, a limit of 20000 becomes
    // 5000 and a limit of 10 stays 10.
    const std::int64_t limit = std::min(parseCount(request.optional("limit", "1")), maxRows);
    const std::int64_t offset = parseCount(request.optional("offset", "0"));
    return Sql{"SELECT " + columns + " FROM " + table.name + " WHERE "} + condition.sql +
           Sql{orderBy(table, request) + " LIMIT ? OFFSET ?", {limit, offset}};
}

// Pairs cells with columns by position, so `columns` must be in the order of the SELECT list.
json objectsOf(std::vector<Database::Row> rows, const std::vector<Column>& columns) {
    json objects = json::array();
    for (Database::Row& row : rows) {
        json& object = objects.emplace_back();
        for (std::size_t i = 0; i < columns.size(); ++i) object[columns[i].name] = std::move(row[i]);
    }
    return objects;
}

/// An operator's slip of encoding must not take the title screen down with it.
std::string textOf(const json& reply) {
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string loadRows(Database& database, const Fields& request) {
    const Table& table = tableNamed(request.required("table"));
    const std::string_view type = request.required("type");
    if (type != "first" && type != "all") throw BadRequest("unknown type");
    const Condition condition = parseCondition(table, request.optional("key"));
    const Sql select = selectPage(table, condition, request, type == "first" ? 1 : kMaxLoadedRows);

    // Comes before the query, so that the query sees whatever this changes in the table.
    if (const auto rating = ratingSeekingOpponents(condition)) provideOpponents(database, *rating);
    const json rows = objectsOf(database.query(select), table.columns);
    if (rows.empty()) return kNoData;
    // "first" replies with a single object, "all" with an array, even of one row.
    return textOf(type == "first" ? rows.front() : rows);
}

// Counts the whole table, whatever condition the request carries. count(*) gives one row even for
// an empty table, so both front() calls have something to return.
std::string countRows(Database& database, const Fields& request) {
    return database.query({"SELECT count(*) FROM " + tableNamed(request.required("table")).name}).front().front();
}

std::string rankRows(Database& database, const Fields& request) {
    const Table& table = tableNamed(request.required("table"));
    const std::string key = table.column(request.required("key")).quoted();
    const Condition listed = parseCondition(table, request.optional("getCondition", "id>0"));
    const Condition ranked = parseCondition(table, request.optional("rankCondition", "id>0"));

    std::vector<Column> columns;
    std::string select = "SELECT ";
    for (const std::string_view name : split(request.required("getFields"), '*')) {
        // Caps the list at the table's own number of columns, so that repeated names cannot make
        // the statement grow without end.
        if (columns.size() == table.columns.size()) throw BadRequest("too many fields");
        select += columns.emplace_back(table.column(name)).quoted() + ", ";
    }
    // Added after the loop to match the rank subquery, which comes last in the SELECT list.
    columns.push_back({"rank"});

    // One more than the number of rows with a strictly greater key. For the keys 9, 7, 7, 4, each
    // 7 has one row above it and ranks 2, and the 4 has three and ranks 4. The parentheses keep an
    // OR in the condition from escaping the comparison.
    const Sql rank = Sql{"(SELECT count(*) + 1 FROM " + table.name + " WHERE " + key + " > listed." + key + " AND ("} +
                     ranked.sql + Sql{"))"};
    const Sql from = Sql{" FROM ("} + selectPage(table, listed, request, kMaxRankedRows) + Sql{") AS listed"};
    // The pieces are joined in the order of their text, which keeps the values in step with the
    // question marks. The order is given again outside because a subquery's order does not bind
    // the outer query.
    const json rows = objectsOf(database.query(Sql{select} + rank + from + Sql{orderBy(table, request)}), columns);
    return rows.empty() ? kNoData : textOf(rows);
}

}  // namespace dashlings::server
