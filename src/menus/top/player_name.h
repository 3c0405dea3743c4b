#pragma once

#include <string_view>

namespace dashlings::menus {

enum class NameCheck { Fine, Empty, RefusedCharacter, TooLong };

/// A name is one to eight characters of well-formed UTF-8, without blanks, control characters, anything that means
/// something in a request, or what no font of the game draws. A refused character is reported before the length.
NameCheck checkName(std::string_view name);

}  // namespace dashlings::menus
