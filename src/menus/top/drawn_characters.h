#pragma once

namespace dashlings::menus {

/// Whether the game has a font that draws the character, in plain and bold. A name is seen by every other player, and
/// a character that no font has would be a box to all of them.
bool isDrawn(char32_t character);

}  // namespace dashlings::menus
