/*
 * Converts text from UTF-8 to UTF-32 and back. Decoding takes a sequence's length from the leading
 * one bits of its first byte, and resumes one byte further on after a sequence that fails. Both
 * directions use the same table of lowest characters: decoding to refuse forms longer than needed,
 * encoding to choose the length.
 */
#include "desktop/graphics/utf8.h"

#include <bit>
#include <optional>

namespace dashlings::desktop {
namespace {

/// The lowest character that takes two, three and four bytes.
constexpr char32_t kLowest[] = {0x80, 0x800, 0x10000};

std::optional<char32_t> decodeSequence(std::string_view bytes, std::size_t length) {
    // A length of 1 is a continuation byte with no lead before it, and no sequence is longer than
    // 4.
    if (length < 2 || length > 4 || length > bytes.size()) return std::nullopt;
    // The mask keeps the lead's payload: 0x0F for three bytes. E3 81 82 grows from 0x3 to 0xC1 to
    // 0x3042.
    char32_t character = bytes[0] & (0x7F >> length);
    for (const char byte : bytes.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    // C0 80 would spell 0 in two bytes, which is below 0x80 and so refused.
    if (character < kLowest[length - 2] || character > 0x10FFFF || isSurrogate) return std::nullopt;
    return character;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = std::countl_one(lead);
        const auto character = decodeSequence(text, length);
        // ASCII has no leading ones, so its length is 0 and the byte is the character itself.
        characters += length == 0 ? lead : character.value_or(U'\uFFFD');
        text.remove_prefix(character ? length : 1);
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        int following = 0;
        for (const char32_t lowest : kLowest) following += character >= lowest;
        // The cast below keeps the low byte. For U+3042 two bytes follow, and 0xFF80 >> 2 is
        // 0x3FE0, which leaves the lead marker E0.
        const unsigned marker = following == 0 ? 0 : 0xFF80 >> following;
        bytes += static_cast<char>(marker | character >> (6 * following));
        while (following-- > 0) bytes += static_cast<char>(0x80 | (character >> (6 * following) & 0x3F));
    }
    return bytes;
}

}  // namespace dashlings::desktop
