#pragma once

#include <string>
#include <string_view>

namespace dashlings::desktop {

/// Each byte that is not part of a valid character becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace dashlings::desktop
