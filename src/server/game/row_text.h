#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/game/database.h"

namespace dashlings::server {

/// Writes rows as the game reads them, straight from the statement: each a JSON object of texts, its names in
/// alphabetical order. The game has always had them so, and compares some replies whole.
class RowText {
public:
    /// The names of a statement's columns. One given twice is written once, with the last of its values.
    explicit RowText(const std::vector<std::string_view>& names);

    /// One object, of the first `names.size()` columns of the statement's row.
    void append(std::string& text, const Columns& row) const;
    /// The same, of values in the order of the names.
    void append(std::string& text, const std::vector<std::string>& values) const;

private:
    template <class Values>
    void appendObject(std::string& text, const Values& valueOf) const;

    /// `"name":` and the number of the value, in the order they are written.
    std::vector<std::pair<std::string, int>> fields_;
};

/// `value` as a JSON text, between quotes.
void appendJsonText(std::string& text, std::string_view value);

}  // namespace dashlings::server
