/*
 * Turns a JSON value into readable lines, logs each one and returns them joined by line breaks.
 * var_dump and pr differ only in the layout they hand to dump, which sends arrays and objects to
 * the recursive dumpTable and writes anything else as a single line.
 */
#include "frame/util/values.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace dashlings {
namespace {

using nlohmann::json;

enum class Layout { LinePerTable, LinePerField };

// Strings are taken as they are, without the quotes that dump() would add and without its UTF-8
// check, which throws.
std::string textForm(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.is_null() ? "nil" : value.dump();
}

// Nested tables go straight into the lines, while LinePerTable holds plain fields back until the
// loop ends, so there a table's own fields follow its nested tables. An array holding 5 and "x"
// gives the field line [1](number) => 5, [2](string) => x.
void dumpTable(const json& table, const std::string& key, const std::string& indent, Layout layout,
               std::vector<std::string>& lines) {
    lines.push_back(fmt::format("{}[{}](array) = {{", indent, key));
    std::vector<std::string> collected;
    int position = 0;
    for (const auto& [name, value] : table.items()) {
        // Array positions are counted from 1, where items() would name them from 0.
        const std::string fieldKey = table.is_array() ? std::to_string(++position) : name;
        if (value.is_structured()) {
            dumpTable(value, fieldKey, indent + '\t', layout, lines);
            continue;
        }
        const std::string field = fmt::format("[{}]({}) => {}", fieldKey, typeOf(value), textForm(value));
        if (layout == Layout::LinePerField) {
            lines.push_back(indent + '\t' + field);
        } else {
            collected.push_back(field);
        }
    }
    if (layout == Layout::LinePerTable) lines.push_back(fmt::format("{}\t{}", indent, fmt::join(collected, ", ")));
    lines.push_back(indent + '}');
}

std::string dump(const json& value, Layout layout) {
    std::vector<std::string> lines;
    if (value.is_structured()) {
        dumpTable(value, "1", "", layout, lines);
    } else {
        lines.push_back(value.is_null() ? "nil" : fmt::format("[{}] = {}", typeOf(value), textForm(value)));
    }
    for (const std::string& line : lines) logLine(LogLevel::Info, line);
    return fmt::to_string(fmt::join(lines, "\n"));
}

}  // namespace

std::string_view typeOf(const json& value) {
    if (value.is_structured()) return "table";
    return value.is_null() ? "nil" : value.type_name();
}

json arrayCopy(const json& value) {
    return value;
}

std::string var_dump(const json& value) {
    return dump(value, Layout::LinePerTable);
}

std::string pr(const json& value) {
    return dump(value, Layout::LinePerField);
}

}  // namespace dashlings
