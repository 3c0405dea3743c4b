#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dashlings {

/// The pieces between separators, the empty ones too. There is always at least one.
std::vector<std::string> explode(std::string_view separator, std::string_view text);

/// What lies between the two marks, searching from byte `from` (the first is 1); the whole text when one is missing.
std::string subString(std::string_view text, std::string_view open, std::string_view close, std::size_t from = 1);

/// The length of the character at byte `position` (the first is 1), by that byte alone. A stray byte counts as one.
int utf8charbytes(std::string_view text, std::size_t position = 1);
int utf8len(std::string_view text);
/// Well-formed UTF-8 without control characters.
bool isPrintable(std::string_view text);
/// The code points of well-formed UTF-8; nothing if it is not.
std::optional<std::u32string> codePoints(std::string_view text);

/// A finite decimal number with nothing but blanks around it.
std::optional<double> toNumber(std::string_view text);
/// Likewise, and whole, from `least` to `most`.
std::optional<std::int64_t> toInteger(std::string_view text, std::int64_t least, std::int64_t most);

}  // namespace dashlings
