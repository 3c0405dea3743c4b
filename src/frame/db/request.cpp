/*
 * Each builder joins name@value fields with & into one plain text, and escape encodes such a text
 * as a whole, so the builders leave their values as they are. An empty order, and in a ranking an
 * empty condition or key, falls back to the default of its struct. A condition that cannot be
 * sent, or a separator in a saved value, gives nothing instead of a text.
 */
#include "frame/db/request.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "wire/columns.h"

namespace dashlings {
namespace {

std::string_view nameOf(Table table) {
    // In the order of Table's enumerators, as the value is the index; at throws for one past the
    // end.
    constexpr std::array kNames{tables::kPlayers, tables::kFlags, tables::kRecordTime,
                                tables::kMasters, tables::kItems, tables::kLogs};
    return kNames.at(static_cast<std::size_t>(table));
}

// The result points into one of the arguments, so both must last while it is used. The temporary
// LoadOptions in loadRequest does, until its format call has returned.
std::string_view orDefault(const std::string& given, const std::string& standard) {
    return given.empty() ? standard : given;
}

/// As few digits as read back the same, and never an exponent.
std::string plainDecimal(double number) {
    std::array<char, 400> digits;  // The longest double, written out, takes 327.
    return {digits.data(), std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr};
}

// ASCII only, whatever the locale, so escape encodes each byte of a longer UTF-8 character.
bool isAlphanumeric(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

ValueField::ValueField(std::string name, double number) : ValueField(std::move(name), plainDecimal(number)) {}

std::optional<std::string> loadRequest(Table table, LoadType type, const LoadOptions& options) {
    if (!options.condition.isSendable()) return std::nullopt;
    return fmt::format("type@{}&findCase@load&table@{}&key@{}&limit@{}&offset@{}&order@{}",
                       type == LoadType::First ? "first" : "all", nameOf(table), options.condition.text(),
                       options.limit, options.offset, orDefault(options.order, LoadOptions().order));
}

std::optional<std::string> saveRequest(Table table, const Keys& keys, const Values& values, AutoTime autoTime) {
    std::vector<std::string> assignments;
    for (const auto& [name, text] : values) {
        // These separate fields, names and assignments: a text of 5;rate=9 would add a second
        // assignment.
        if (text.find_first_of("&@;=") != std::string::npos) return std::nullopt;
        assignments.push_back(name + '=' + text);
    }
    std::string request = fmt::format("findCase@save&table@{}&key@{}&values@{}", nameOf(table), keyText(keys),
                                      fmt::join(assignments, ";"));
    // A bool is written as true or false, so Stamp adds &autoTime@true and Keep &autoTime@false.
    if (autoTime != AutoTime::Unsaid) request += fmt::format("&autoTime@{}", autoTime == AutoTime::Stamp);
    return request;
}

std::string keyText(const Keys& keys) {
    std::vector<std::string> terms;
    for (const auto& [name, value] : keys) {
        // byId(7) ends in =7, while newRow, which has no value, ends in a bare equals sign.
        terms.push_back(fmt::format("`{}`={}", name, value ? std::to_string(*value) : ""));
    }
    return fmt::to_string(fmt::join(terms, " AND "));
}

std::string countRequest(Table table) {
    return fmt::format("type@all&findCase@count&table@{}", nameOf(table));
}

std::string rankingRequest(Table table, const RankingOptions& options) {
    const RankingOptions standard;
    return fmt::format(
        "findCase@ranking&table@{}&getCondition@{}&rankCondition@{}&getFields@{}&key@{}&limit@{}&offset@{}&order@{}",
        nameOf(table), orDefault(options.getCondition, standard.getCondition),
        orDefault(options.rankCondition, standard.rankCondition), fmt::join(options.getFields, "*"),
        orDefault(options.key, standard.key), options.limit, options.offset, orDefault(options.order, standard.order));
}

std::string escape(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        // The newline itself is still encoded below, so it comes out as %0D%0A.
        if (byte == '\n') encoded += "%0D";
        if (isAlphanumeric(byte)) {
            encoded += byte;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            // Without the cast, a byte above 7F would be negative where char is signed, and be
            // written with a minus sign.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
    return encoded;
}

}  // namespace dashlings
