#include "frame/util/text.h"

#include <charconv>
#include <cmath>

namespace dashlings {
namespace {

constexpr auto kNotFound = std::string_view::npos;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    return first == kNotFound ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::vector<std::string> explode(std::string_view separator, std::string_view text) {
    std::vector<std::string> pieces;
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
    const auto closing = rest.find(close);
    return std::string(closing == kNotFound ? text : rest.substr(0, closing));
}

int utf8charbytes(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text.at(position - 1));
    if (lead < 0xC2 || lead > 0xF4) return 1;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

int utf8len(std::string_view text) {
    int count = 0;
    for (std::size_t position = 1; position <= text.size(); position += utf8charbytes(text, position)) ++count;
    return count;
}

std::optional<double> toNumber(std::string_view text) {
    text = trimmed(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::int64_t> toInteger(std::string_view text, std::int64_t least, std::int64_t most) {
    const auto number = toNumber(text);
    if (!number || *number < least || *number > most || *number != std::floor(*number)) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

}  // namespace dashlings
