#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dashlings::server {

/// What a save may put into a column.
enum class Writable { No, Whole, WholeOrEmpty, Decimal, Name };

struct Column {
    std::string name;
    std::string_view definition;  ///< As in CREATE TABLE.
    Writable writable = Writable::No;

    /// The name as it stands in a statement. The stage times' columns are named by bare numbers.
    std::string quoted() const { return '"' + name + '"'; }
};

struct Table {
    std::string name;
    std::vector<Column> columns;

    /// Throws BadRequest when there is none.
    const Column& column(std::string_view columnName) const;
};

/// Throws BadRequest when there is none.
const Table& tableNamed(std::string_view name);

/// The statements that turn an empty database into one with every table and index.
std::string schemaScript();

}  // namespace dashlings::server
