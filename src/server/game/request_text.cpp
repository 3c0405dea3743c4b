/*
 * Turns request text into checked pieces: decoded bytes, split views, numbers and named fields.
 * Decoding makes a new string, while split and Fields return views, so the text they were given
 * has to outlive them. Whole and decimal numbers both pass through parseNumber, which demands that
 * the whole text is used up and then applies one range to both kinds.
 */
#include "server/game/request_text.h"

#include <algorithm>
#include <charconv>

#include "server/game/bad_request.h"

namespace dashlings::server {
namespace {

// Below 2^53, about 9.007 * 10^15, a double holds each whole number exactly, so this bound leaves
// room to spare.
constexpr std::int64_t kLargestNumber = 1'000'000'000'000'000;

/// True when the whole of `text` is one number.
template <class Number, class Format>
bool readAll(std::string_view text, Number& number, Format format) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, format);
    // from_chars stops at the first character it cannot use and still reports success, so 12x
    // would pass as 12 without the second test.
    return error == std::errc() && stop == end;
}

template <class Number, class Format>
Number parseNumber(std::string_view text, Format format, const char* complaint) {
    Number number{};
    // For a double, from_chars also reads inf and nan. Infinity is out of range and NaN fails both
    // comparisons, so neither gets through.
    const bool sound = readAll(text, number, format) && number >= -kLargestNumber && number <= kLargestNumber;
    if (!sound) throw BadRequest(complaint);
    return number;
}

}  // namespace

std::string unescape(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '%') {
            text += body[i] == '+' ? ' ' : body[i];
            continue;
        }
        // At the end of the body substr gives fewer than two characters instead of throwing, so a
        // last "%4" is caught by the size test.
        const std::string_view digits = body.substr(i + 1, 2);
        std::uint8_t byte = 0;
        if (digits.size() != 2 || !readAll(digits, byte, 16)) throw BadRequest("broken percent-encoding");
        text += static_cast<char>(byte);
        i += digits.size();
    }
    return text;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    // What follows the last separator. Empty text still gives one empty piece, which Fields then
    // refuses for want of an assignment.
    pieces.push_back(text);
    return pieces;
}

std::int64_t parseWhole(std::string_view text) {
    return parseNumber<std::int64_t>(text, 10, "expected a whole number");
}

SqlValue parseDecimal(std::string_view text) {
    if (text.find('.') == text.npos) return parseWhole(text);
    return parseNumber<double>(text, std::chars_format::fixed, "expected a number");
}

Fields::Fields(std::string_view text, char separator, char assignment) {
    for (const std::string_view field : split(text, separator)) {
        // Only the first assignment counts: with '=', a=b=c is the name a and the value b=c.
        const std::size_t at = field.find(assignment);
        if (at == field.npos) throw BadRequest(std::string("a field without ") + assignment);
        const std::string_view name = field.substr(0, at);
        if (std::ranges::find(values_, name, &Field::first) != values_.end()) throw BadRequest("a field given twice");
        values_.emplace_back(name, field.substr(at + 1));
    }
}

std::string_view Fields::required(std::string_view name) const {
    const std::string_view value = optional(name);
    if (value.empty()) throw BadRequest("missing field " + std::string(name));
    return value;
}

std::string_view Fields::optional(std::string_view name, std::string_view fallback) const {
    const auto found = std::ranges::find(values_, name, &Field::first);
    return found == values_.end() || found->second.empty() ? fallback : found->second;
}

}  // namespace dashlings::server
