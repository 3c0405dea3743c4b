#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/game/schema.h"
#include "server/game/sql.h"

/// Requests word their conditions and orderings in SQL, but none of that text reaches SQLite: it is parsed here, and
/// written afresh from the schema's names. Anything outside this grammar is a BadRequest.
///
///     condition  = term { ("AND" | "OR") term }
///     term       = "(" condition ")" | column operator literal | column "LIKE" text
///     operator   = "=" | "!=" | "<>" | "<" | "<=" | ">" | ">="
///     literal    = number | text
///     ordering   = column [ "ASC" | "DESC" ] { "," column [ "ASC" | "DESC" ] }
///
/// A column stands bare or between backticks; a text stands between single quotes, with backslash escapes.
namespace dashlings::server {

struct Comparison {
    const Column* column;
    std::string_view operation;
    SqlValue value;
};

struct Condition {
    Sql sql;
    /// Comparisons that every matching row satisfies: all of them, or none when there is an OR.
    std::vector<Comparison> required;
};

/// The empty text matches every row.
Condition parseCondition(const Table& table, std::string_view text);

/// What follows ORDER BY.
std::string parseOrdering(const Table& table, std::string_view text);

}  // namespace dashlings::server
