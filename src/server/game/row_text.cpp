#include "server/game/row_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

namespace dashlings::server {
namespace {

/// Printable ASCII without the two characters that JSON escapes is written as it stands.
bool needsNoEscape(std::string_view value) {
    return std::ranges::all_of(value, [](char c) { return c >= ' ' && c < 0x7F && c != '"' && c != '\\'; });
}

}  // namespace

void appendJsonText(std::string& text, std::string_view value) {
    if (needsNoEscape(value)) {
        text += '"';
        text += value;
        text += '"';
        return;
    }
    // An operator's slip of encoding must not take the title screen down with it: such bytes become U+FFFD.
    text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RowText::RowText(const std::vector<std::string_view>& names) {
    std::map<std::string_view, int> byName;
    for (int i = 0; i < std::ssize(names); ++i) byName[names[i]] = i;
    for (const auto& [name, index] : byName) {
        std::string field;
        appendJsonText(field, name);
        fields_.emplace_back(field + ':', index);
    }
}

template <class Values>
void RowText::appendObject(std::string& text, const Values& valueOf) const {
    char separator = '{';
    for (const auto& [field, index] : fields_) {
        text += separator;
        text += field;
        appendJsonText(text, valueOf(index));
        separator = ',';
    }
    text += fields_.empty() ? "{}" : "}";
}

void RowText::append(std::string& text, const Columns& row) const {
    // A whole number is written here rather than by SQLite, which would first make a text of it.
    char digits[24];
    appendObject(text, [&](int index) {
        if (const std::optional<std::int64_t> whole = row.whole(index)) {
            return std::string_view(digits, std::to_chars(std::begin(digits), std::end(digits), *whole).ptr);
        }
        return row.text(index);
    });
}

void RowText::append(std::string& text, const std::vector<std::string>& values) const {
    appendObject(text, [&](int index) { return std::string_view(values[index]); });
}

}  // namespace dashlings::server
