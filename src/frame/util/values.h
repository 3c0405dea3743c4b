#pragma once

// Looking into values whose shape is not known, for debugging.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace dashlings {

/// "table", "string", "number", "boolean" or "nil".
std::string_view typeOf(const nlohmann::json& value);
/// Shares nothing with `value`.
nlohmann::json arrayCopy(const nlohmann::json& value);

/// Both write the value to the log, and return what they wrote: a line for each table, or a line for each field.
std::string var_dump(const nlohmann::json& value);
std::string pr(const nlohmann::json& value);

}  // namespace dashlings
