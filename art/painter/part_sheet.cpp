/*
 * Reads an SVG file into a map from id to markup and hands out single drawings from it. The
 * constructor walks the XML tree once with `collect`, which stores each element with an id both as
 * it was written, for use as a definition, and as a part that stands alone. `part` then adds the
 * definitions, fills the placeholders, checks that none is left and renames the ids. The map does
 * not change after construction.
 */
#include "painter/part_sheet.h"

#include <memory>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <libxml/parser.h>

namespace dashlings::art {
namespace {

using Attributes = std::map<std::string, std::string>;

/// Attributes that say where an element is on the sheet, not how it and its children are painted.
const std::set<std::string> kLayoutAttributes{"id", "transform", "width", "height", "viewBox", "version"};

std::string_view view(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The parser has already decoded the text, so it must be escaped again before it goes back into
// markup. `swapped` works in one pass, so the ampersands it puts in are not escaped a second time.
std::string escaped(const xmlChar* text) {
    return swapped(view(text), {{"&", "&amp;"}, {"<", "&lt;"}, {"\"", "&quot;"}});
}

/// Editors keep notes of their own in other namespaces.
bool isSvg(const xmlNs* space) {
    // The prefix also lets through the namespace of `xlink:href`.
    return !space || view(space->href).starts_with("http://www.w3.org/");
}

Attributes attributesOf(const xmlNode& node) {
    Attributes attributes;
    for (const xmlAttr* each = node.properties; each; each = each->next) {
        if (!isSvg(each->ns)) continue;
        // The name comes without its prefix, so `xlink:href` turns into `href`, the form that
        // `referencesIn` looks for. An empty attribute has no child node.
        attributes[std::string(view(each->name))] = each->children ? escaped(each->children->content) : "";
    }
    return attributes;
}

Svg tag(std::string_view name, const Attributes& attributes, std::string_view content) {
    std::string list;
    // The map sorts the attributes, so their order in the file makes no difference. `idsIn` relies
    // on the space before each name.
    for (const auto& [key, value] : attributes) list += fmt::format(R"( {}="{}")", key, value);
    return fmt::format("<{0}{1}>{2}</{0}>", name, list, content);
}

/// Returns the markup of `node`, and lists it and every element below it that has an id.
Svg collect(const xmlNode& node, const Attributes& inherited, std::map<std::string, PartSheet::Element>& elements) {
    if (node.type == XML_TEXT_NODE || node.type == XML_CDATA_SECTION_NODE) return escaped(node.content);
    if (node.type != XML_ELEMENT_NODE || !isSvg(node.ns)) return {};

    Attributes own = attributesOf(node);
    Attributes passedOn = inherited;
    // A value of the element's own replaces the inherited one: below a red group inside a blue
    // group, red is passed on.
    for (const auto& [key, value] : own) {
        if (!kLayoutAttributes.contains(key)) passedOn[key] = value;
    }
    Svg content;
    for (const xmlNode* child = node.children; child; child = child->next)
        content += collect(*child, passedOn, elements);

    // This copy must be made before the id and the transform are taken out, because a reference
    // needs to find the id and a definition keeps its place.
    const Svg asWritten = tag(view(node.name), own, content);
    if (const auto id = own.extract("id")) {
        own.erase("transform");
        // The wrapper carries only what comes from the ancestors; the element still has its own
        // attributes, and they win.
        const Svg asPart = tag("g", inherited, tag(view(node.name), own, content));
        if (!elements.try_emplace(id.mapped(), PartSheet::Element{asWritten, asPart}).second) {
            throw std::runtime_error(fmt::format("{}: the id '{}' is there twice", view(node.doc->URL), id.mapped()));
        }
    }
    return asWritten;
}

/// Every text that lies between an `open` and the next `close`.
std::set<std::string> between(std::string_view text, std::string_view open, char close) {
    std::set<std::string> found;
    for (size_t at = text.find(open); at != text.npos; at = text.find(open, at)) {
        at += open.size();
        // The next search starts at the text just found. Without a `close`, the text runs to the
        // end.
        found.emplace(text.substr(at, text.find(close, at) - at));
    }
    return found;
}

// The leading space keeps out attributes whose names merely end in "id", such as `data-id`.
std::set<std::string> idsIn(std::string_view svg) {
    return between(svg, " id=\"", '"');
}

std::set<std::string> referencesIn(std::string_view svg) {
    auto references = between(svg, "url(#", ')');
    references.merge(between(svg, "href=\"#", '"'));
    return references;
}

/// Marks each id with a hash of the whole, so that equal ids in one picture always mean equal drawings.
Svg withOwnIds(const Svg& svg) {
    // The hash is taken after the swaps, so one part in two colours gets two sets of ids. With a
    // mark of 1f, the id "a" becomes "a-1f".
    const size_t mark = std::hash<Svg>{}(svg);
    Swaps renames;
    for (const std::string& id : idsIn(svg)) {
        // Each form includes the closing character, so renaming "a" leaves "ab" alone.
        for (const char* form : {" id=\"{}\"", "href=\"#{}\"", "url(#{})"}) {
            renames.emplace_back(fmt::format(fmt::runtime(form), id),
                                 fmt::format(fmt::runtime(form), fmt::format("{}-{:x}", id, mark)));
        }
    }
    return swapped(svg, renames);
}

}  // namespace

PartSheet::PartSheet(const std::filesystem::path& file) : name_(file.string()) {
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> xml(xmlReadFile(name_.c_str(), nullptr, XML_PARSE_NONET),
                                                             xmlFreeDoc);
    if (!xml) throw std::runtime_error(name_ + " is missing or malformed");
    // `collect` copies everything into strings, so the elements outlive the XML tree, which is
    // freed even if this throws.
    collect(*xmlDocGetRootElement(xml.get()), {}, elements_);
}

Svg PartSheet::part(const std::string& id, const Swaps& swaps) const {
    // Definitions come in before the swaps, so placeholders inside a gradient are filled too.
    // References inside a swapped-in value are not looked up in this sheet.
    const Svg svg = swapped(withDefinitions(element(id).asPart), swaps);
    if (const auto unfilled = between(svg, "{", '}'); !unfilled.empty()) {
        throw std::runtime_error(fmt::format("{}: '{}' needs a value for {{{}}}", name_, id, *unfilled.begin()));
    }
    return withOwnIds(svg);
}

const PartSheet::Element& PartSheet::element(const std::string& id) const {
    if (!has(id)) throw std::runtime_error(fmt::format("{} has no '{}'", name_, id));
    return elements_.at(id);
}

// Definitions may refer to further ones, so this calls itself until no reference is left open. An
// added definition brings its own id along, so it is not fetched again in the next round, even if
// two refer to each other.
Svg PartSheet::withDefinitions(const Svg& svg) const {
    const auto defined = idsIn(svg);
    Svg definitions;
    for (const std::string& id : referencesIn(svg)) {
        if (!defined.contains(id)) definitions += element(id).asWritten;
    }
    return definitions.empty() ? svg : withDefinitions(tag("defs", {}, definitions) + svg);
}

}  // namespace dashlings::art
