#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dashlings::server {

/// NULL, a whole number, a fraction or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

/// A statement, or a piece of one. The text is the server's own words and the schema's names; whatever came from a
/// request is in `values`, one for each `?`.
struct Sql {
    std::string text;
    std::vector<SqlValue> values;

    friend Sql operator+(Sql head, const Sql& tail) {
        head.text += tail.text;
        head.values.insert(head.values.end(), tail.values.begin(), tail.values.end());
        return head;
    }
};

}  // namespace dashlings::server
