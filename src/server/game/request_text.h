#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/sql.h"

/// Reading the text of a game-server request. Everything here throws BadRequest for what it cannot read.
namespace dashlings::server {

/// Undoes the percent-encoding, which covers a whole body, separators included.
std::string unescape(std::string_view body);

/// The pieces between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

/// A whole number small enough to stay exact wherever it travels as a 64-bit real.
std::int64_t parseWhole(std::string_view text);

/// A number in plain decimal form, whole or not.
SqlValue parseDecimal(std::string_view text);

/// A list of named values such as "table@flags&limit@1". It points into the text it was read from.
class Fields {
public:
    Fields(std::string_view text, char separator, char assignment);

    std::string_view required(std::string_view name) const;
    /// `fallback` when the field is missing or empty.
    std::string_view optional(std::string_view name, std::string_view fallback = "") const;

    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    using Field = std::pair<std::string_view, std::string_view>;
    /// A request has a dozen at most, so a list is quicker to search than a tree.
    std::vector<Field> values_;
};

}  // namespace dashlings::server
