/*
 * Checks a name for emptiness, then for refused characters, and last for its length.
 */
#include "menus/top/player_name.h"

#include <algorithm>

#include "frame/util/text.h"
#include "menus/top/drawn_characters.h"

namespace dashlings::menus {
namespace {

constexpr int kLongestName = 8;
constexpr std::string_view kRefused = "_@=/-[]><\"'%^&; ";
constexpr std::string_view kIdeographicSpace = "\u3000";

}  // namespace

NameCheck checkName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    // isPrintable has to stay first: the result of codePoints is dereferenced untested, and the
    // short circuit keeps that to names which have passed.
    if (!isPrintable(name) || name.find_first_of(kRefused) != name.npos || name.find(kIdeographicSpace) != name.npos ||
        !std::ranges::all_of(*codePoints(name), isDrawn)) {
        return NameCheck::RefusedCharacter;
    }
    // Counts characters, not bytes: eight kana take 24 bytes and still pass.
    return utf8len(name) > kLongestName ? NameCheck::TooLong : NameCheck::Fine;
}

}  // namespace dashlings::menus
