/*
 * Cuts up, measures and checks UTF-8 text, and reads numbers out of it. utf8charbytes judges a
 * character's length by its first byte; utf8len steps by that length and looks no further, while
 * codePoints hands each slice to decode, which refuses malformed ones. A refusal there empties the
 * result of codePoints and makes isPrintable false.
 */
#include "frame/util/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dashlings {
namespace {

/// One character's code point. Nothing for a stray or missing byte, an overlong form or a surrogate.
std::optional<char32_t> decode(std::string_view bytes, std::size_t length) {
    // The smallest code point that needs each length, indexed by length: E0 80 AF decodes to 0x2F,
    // below 0x800, and is refused as overlong.
    static constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (bytes.size() != length || length > 4) return std::nullopt;

    const auto lead = static_cast<unsigned char>(bytes.front());
    if (length == 1) return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;

    // The mask drops the lead's length bits, and each later byte adds six: C3 A9 gives 0x03, then
    // 0x03 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0xFF >> length);
    for (const unsigned char byte : bytes.substr(1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kLeastOfLength[length] || code > 0x10FFFF || isSurrogate) return std::nullopt;
    return code;
}

constexpr auto kNotFound = std::string_view::npos;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    return first == kNotFound ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::vector<std::string> explode(std::string_view separator, std::string_view text) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 for ever, so it skips the loop and the text comes
    // back as one piece.
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != kNotFound;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string subString(std::string_view text, std::string_view open, std::string_view close, std::size_t from) {
    const auto opening = text.find(open, from - 1);
    if (opening == kNotFound) return std::string(text);
    const std::string_view rest = text.substr(opening + open.size());
    // Sought only after the opening mark, so both marks may be the same.
    const auto closing = rest.find(close);
    return std::string(closing == kNotFound ? text : rest.substr(0, closing));
}

int utf8charbytes(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text.at(position - 1));
    // Continuation bytes fall below C2, and so do C0 and C1, which could only begin overlong
    // forms.
    if (lead < 0xC2 || lead > 0xF4) return 1;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

int utf8len(std::string_view text) {
    int count = 0;
    // A character cut off by the end carries the position past the size and still counts once.
    for (std::size_t position = 1; position <= text.size(); position += utf8charbytes(text, position)) ++count;
    return count;
}

bool isPrintable(std::string_view text) {
    const auto codes = codePoints(text);
    return codes &&
           std::ranges::none_of(*codes, [](char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); });
}

std::optional<std::u32string> codePoints(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        const std::size_t length = utf8charbytes(text);
        const auto code = decode(text.substr(0, length), length);
        if (!code) return std::nullopt;
        codes += *code;
        text.remove_prefix(length);
    }
    return codes;
}

std::optional<double> toNumber(std::string_view text) {
    text = trimmed(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so 12px is refused for its early end;
    // it also reads inf and nan, which the last test turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::int64_t> toInteger(std::string_view text, std::int64_t least, std::int64_t most) {
    const auto number = toNumber(text);
    // Whole by value, not by spelling: 2.0 and 1e3 pass, 2.5 does not.
    if (!number || *number < least || *number > most || *number != std::floor(*number)) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

}  // namespace dashlings
