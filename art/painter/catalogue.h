#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "painter/part_sheet.h"
#include "painter/svg.h"

namespace dashlings::art {

/// Every picture of the game, and the sources they are composed from.
class Catalogue {
public:
    /// Whole SVG files, by the path of the PNG below `assets/`.
    using Pictures = std::map<std::string, std::string>;

    /// `sources` holds the folders `pictures/` and `parts/`.
    explicit Catalogue(std::filesystem::path sources) : sources_(std::move(sources)) {}

    /// The sheet `parts/<name>.svg`. It is read once and lives as long as the catalogue.
    const PartSheet& sheet(const std::string& name);

    /// Adds each `pictures/<path>.svg`, as it is, as `<path>.png`.
    void addPlainPictures();

    /// `path` is such as "image/ui/logo.png". The origin of `svg` is the top left corner. Throws if the path is taken.
    void add(const std::string& path, Size size, const Svg& svg);

    /// A sprite sheet: frames left to right, then top to bottom, each cut off at its own edges. One row by default.
    void addFrames(const std::string& path, Size frame, const std::vector<Svg>& frames, int columns = 0);

    /// Adds the picture at `path` again as NAME@2x.png, with twice the pixels each way. The game shows the twin in its
    /// place, so a picture that it draws larger than half size stays sharp.
    void addTwin(const std::string& path);

    const Pictures& pictures() const { return pictures_; }

private:
    void addDocument(const std::string& path, std::string text);

    std::filesystem::path sources_;
    std::map<std::string, PartSheet> sheets_;
    Pictures pictures_;
};

}  // namespace dashlings::art
