#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "painter/svg.h"

namespace dashlings::art {

/// An SVG file of drawings that are fetched by id.
///
/// A part is drawn about its own origin. Its `transform`, and those of the groups it is in, only lay the sheet out for
/// the editor and are left behind. It takes along the paint it inherits and whatever it refers to (gradients, clip
/// paths, `<use>`), under ids that clash with no other part's.
class PartSheet {
public:
    /// Throws if the file is missing or malformed, or has an id twice.
    explicit PartSheet(const std::filesystem::path& file);

    bool has(const std::string& id) const { return elements_.contains(id); }

    /// Throws if the part or something it refers to is missing, or if a `{placeholder}` is left unfilled.
    Svg part(const std::string& id, const Swaps& swaps = {}) const;

    struct Element {
        Svg asWritten;
        Svg asPart;
    };

private:
    const Element& element(const std::string& id) const;
    Svg withDefinitions(const Svg& svg) const;

    std::string name_;
    std::map<std::string, Element> elements_;
};

}  // namespace dashlings::art
