#include "menus/top/player_name.h"

#include <optional>

#include "frame/util/text.h"

namespace dashlings::menus {
namespace {

constexpr int kLongestName = 8;
constexpr std::u32string_view kRefused = U"_@=/-[]><\"'%^&; \u3000";

/// One character's code point. Nothing for a stray or missing byte, an overlong form or a surrogate.
std::optional<char32_t> decode(std::string_view bytes, std::size_t length) {
    static constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (bytes.size() != length || length > 4) return std::nullopt;

    const auto lead = static_cast<unsigned char>(bytes.front());
    if (length == 1) return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;

    char32_t code = lead & (0xFF >> length);
    for (const unsigned char byte : bytes.substr(1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kLeastOfLength[length] || code > 0x10FFFF || isSurrogate) return std::nullopt;
    return code;
}

bool isAllowed(char32_t code) {
    const bool isControl = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    return !isControl && kRefused.find(code) == kRefused.npos;
}

}  // namespace

NameCheck checkName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    for (std::string_view rest = name; !rest.empty();) {
        const std::size_t length = utf8charbytes(rest);
        const auto code = decode(rest.substr(0, length), length);
        if (!code || !isAllowed(*code)) return NameCheck::RefusedCharacter;
        rest.remove_prefix(length);
    }
    return utf8len(name) > kLongestName ? NameCheck::TooLong : NameCheck::Fine;
}

}  // namespace dashlings::menus
