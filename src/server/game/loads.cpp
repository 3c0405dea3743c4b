/*
 * Answers the requests that read: a page of rows, the size of a table, or a page of rows with
 * their ranks. Table and column names are looked up in the table's description, and limits and
 * offsets are bound as values. Ranking takes two queries in one transaction: the first lists the
 * rows, the second counts how many rows lie above each distinct key among them, and the ranks
 * follow from the counts.
 */
#include "server/game/loads.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "server/game/bad_request.h"
#include "server/game/computer_racers.h"
#include "server/game/condition.h"
#include "server/game/row_text.h"
#include "wire/columns.h"

namespace dashlings::server {
namespace {

constexpr char kNoData[] = "NoData";

/// A larger `limit` is cut down to these. The game's longest list is of the players now in matches, and it asks for
/// one rank at a time.
constexpr std::int64_t kMaxLoadedRows = 5000;
// Bounds the thresholds of `countAbove` too, since a listed row adds one at most.
constexpr std::int64_t kMaxRankedRows = 20;

std::int64_t parseCount(std::string_view text) {
    const std::int64_t count = parseWhole(text);
    // SQLite takes a negative LIMIT for no limit at all, and `std::min` would let -1 through as
    // the smaller.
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
    // With a cap of 5000, a limit of 9000 becomes 5000, and a missing one is 1. A limit of 0 is
    // kept and selects nothing.
    const std::int64_t limit = std::min(parseCount(request.optional("limit", "1")), maxRows);
    const std::int64_t offset = parseCount(request.optional("offset", "0"));
    // Placeholders are filled by position, so the condition, whose values come first, must stay
    // ahead of LIMIT and OFFSET.
    return Sql{"SELECT " + columns + " FROM " + table.name + " WHERE "} + condition.sql +
           Sql{orderBy(table, request) + " LIMIT ? OFFSET ?", {limit, offset}};
}

std::vector<std::string_view> namesOf(const std::vector<Column>& columns) {
    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const Column& column : columns) names.push_back(column.name);
    return names;
}

/// Made once for each table and thread.
const RowText& wholeRowText(const Table& table) {
    // Being the thread's own, it needs no lock, and the references given out stay valid as it
    // grows. The key is the table's address, so a table must stay where it is.
    thread_local std::unordered_map<const Table*, RowText> made;
    if (const auto found = made.find(&table); found != made.end()) return found->second;
    return made.try_emplace(&table, namesOf(table.columns)).first->second;
}

/// A listed row of a ranking: the fields asked for, and the value it is ranked by.
struct Listed {
    std::vector<std::string> fields;
    // Kept as a database value, not text, because it is compared with other keys and bound into
    // the second query.
    SqlValue key;
};

/// How many of the rows that `ranked` admits are above each of `thresholds`, in one pass over them.
std::vector<std::int64_t> countAbove(Database& database, const Table& table, const std::string& key,
                                     const Condition& ranked, const std::vector<SqlValue>& thresholds) {
    // `thresholds` must not be empty, or there is no element to refer to. A row not above the
    // lowest is above none, so the WHERE clause can drop it.
    const SqlValue& lowest = *std::ranges::min_element(
        thresholds, [](const SqlValue& a, const SqlValue& b) { return compareValues(a, b) < 0; });
    // One rank, which is all the game asks for, is a plain count.
    Sql tally{"SELECT count(*)"};
    // For thresholds 10 and 30 over keys 5, 10, 20 and 40, the WHERE clause leaves 20 and 40, and
    // the counts are 2 and 1, in the order of the thresholds.
    if (thresholds.size() > 1) {
        tally = Sql{std::string("SELECT ") + kCountAbove + '(' + key};
        for (const SqlValue& threshold : thresholds) tally = tally + Sql{", ?", {threshold}};
        tally.text += ')';
    }
    // The parentheses keep the condition whole beside the AND, whatever operators it contains.
    // `lowest` is bound after the thresholds, as its placeholder follows theirs.
    tally = tally + Sql{" FROM " + table.name + " WHERE " + key + " > ? AND (", {lowest}} + ranked.sql + Sql{")"};

    std::vector<std::int64_t> counts(thresholds.size(), 0);
    database.forEach(tally, [&](const Columns& row) {
        if (thresholds.size() == 1) {
            counts.front() = std::get<std::int64_t>(row.value(0));
            return;
        }
        // Over no rows at all, it is NULL.
        const std::string_view blob = row.text(0);
        if (!blob.empty())
            std::memcpy(counts.data(), blob.data(), std::min(blob.size(), counts.size() * sizeof(std::int64_t)));
    });
    return counts;
}

}  // namespace

std::string loadRows(Connections& connections, Deadline deadline, const Fields& request) {
    const Table& table = tableNamed(request.required("table"));
    const std::string_view type = request.required("type");
    if (type != "first" && type != "all") throw BadRequest("unknown type");
    const Condition condition = parseCondition(table, request.optional("key"));
    // Everything in the request is parsed before a connection is asked for, so a malformed one
    // takes none.
    const Sql select = selectPage(table, condition, request, type == "first" ? 1 : kMaxLoadedRows);

    // Comes before the select, so that opponents added here can be found by it. The writer is let
    // go at the end of this statement, before a reader is taken.
    if (const auto rating = ratingSeekingOpponents(condition)) provideOpponents(*connections.writer(deadline), *rating);
    const RowText& rowText = wholeRowText(table);
    std::string text = type == "first" ? "" : "[";
    connections.reader(deadline)->forEach(select, [&](const Columns& row) {
        if (text.size() > 1) text += ',';
        rowText.append(text, row);
    });
    // Nothing was appended if the text is still empty or just the opening bracket.
    if (text.size() <= 1) return kNoData;
    return type == "first" ? text : text + ']';
}

std::string countRows(Database& database, const Fields& request) {
    // A count yields one row even for an empty table, so both `front` calls have something to
    // return.
    return database.query({"SELECT count(*) FROM " + tableNamed(request.required("table")).name}).front().front();
}

std::string rankRows(Database& database, const Fields& request) {
    const Table& table = tableNamed(request.required("table"));
    const std::string key = table.column(request.required("key")).quoted();
    const Condition listed = parseCondition(table, request.optional("getCondition", "id>0"));
    // The rows listed and the rows they are ranked against are chosen separately: one player can
    // be listed and still be ranked among all.
    const Condition ranked = parseCondition(table, request.optional("rankCondition", "id>0"));

    std::vector<std::string_view> names;
    std::string select = "SELECT ";
    for (const std::string_view name : split(request.required("getFields"), '*')) {
        // Names may repeat, so their number needs a bound of its own.
        if (names.size() == table.columns.size()) throw BadRequest("too many fields");
        select += table.column(name).quoted() + ", ";
        names.push_back(name);
    }
    const int fieldCount = static_cast<int>(names.size());
    // Added after `fieldCount` is taken: the rank has a name in the reply but no column in the
    // query.
    names.push_back(columns::kRank);

    std::string text;
    // Both queries see the same state of the database, so no save can fall between the list and
    // the counts.
    database.transaction([&] {
        std::vector<Listed> rows;
        const Sql from = Sql{" FROM ("} + selectPage(table, listed, request, kMaxRankedRows) + Sql{") AS listed"};
        // The order is given again outside because SQL does not promise to keep that of a
        // subquery. The key comes last, at index `fieldCount`.
        database.forEach(Sql{select + "listed." + key} + from + Sql{orderBy(table, request)}, [&](const Columns& row) {
            Listed& entry = rows.emplace_back();
            for (int i = 0; i < fieldCount; ++i) entry.fields.emplace_back(row.text(i));
            entry.key = row.value(fieldCount);
        });
        if (rows.empty()) return;

        std::vector<SqlValue> thresholds;
        for (const Listed& row : rows) {
            // Equal keys share one threshold, and a NULL key gets none.
            const bool isNew = std::ranges::none_of(thresholds, [&](const SqlValue& t) { return t == row.key; });
            if (!std::holds_alternative<std::monostate>(row.key) && isNew) thresholds.push_back(row.key);
        }
        const std::vector<std::int64_t> above =
            thresholds.empty() ? std::vector<std::int64_t>{} : countAbove(database, table, key, ranked, thresholds);

        const RowText rowText(names);
        text = "[";
        for (Listed& row : rows) {
            const auto threshold = std::ranges::find(thresholds, row.key);
            // Ties share a rank and the next one skips: if keys 50, 40, 40 and 30 are all there
            // is, 0, 1 and 3 rows lie above the three thresholds, and the ranks are 1, 2, 2 and 4.
            // A NULL key ranks 1.
            const std::int64_t rank = 1 + (threshold == thresholds.end() ? 0 : above[threshold - thresholds.begin()]);
            row.fields.push_back(std::to_string(rank));
            if (text.size() > 1) text += ',';
            rowText.append(text, row.fields);
        }
        text += ']';
    });
    return text.empty() ? kNoData : text;
}

}  // namespace dashlings::server
