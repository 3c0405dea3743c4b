/*
 * Collects whole SVG documents by output path, from ready files or from composed drawings. Each
 * way in ends in addDocument(), which refuses a path already taken, so no picture silently
 * replaces another.
 */
#include "painter/catalogue.h"

#include <stdexcept>

#include <fmt/format.h>

#include "painter/files.h"

namespace dashlings::art {

// try_emplace makes a sheet just on the first request, and map nodes stay put, so earlier
// references survive later calls.
const PartSheet& Catalogue::sheet(const std::string& name) {
    return sheets_.try_emplace(name, sources_ / "parts" / (name + ".svg")).first->second;
}

void Catalogue::addPlainPictures() {
    const auto folder = sources_ / "pictures";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        addDocument(entry.path().lexically_relative(folder).replace_extension(".png"), readFile(entry));
    }
}

void Catalogue::add(const std::string& path, Size size, const Svg& svg) {
    addDocument(path, document(size, svg));
}

void Catalogue::addFrames(const std::string& path, Size frame, const std::vector<Svg>& frames, int columns) {
    const int count = static_cast<int>(frames.size());
    if (count == 0) throw std::runtime_error(path + " has no frames");
    if (columns == 0) columns = count;
    Svg svg;
    for (int i = 0; i < count; ++i) {
        // In four columns, frame 5 lands in column 1 of row 1, counting from 0.
        svg += fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}">{}</svg>)", i % columns * frame.width,
                           i / columns * frame.height, frame.width, frame.height, frames[i]);
    }
    // Rounds up, so six frames in four columns need (6 + 3) / 4 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    add(path, {columns * frame.width, rows * frame.height}, svg);
}

// The picture must already be added, or at() throws. Its size is read back from the first width
// and height in the text: 480 by 320 becomes 960 by 640.
void Catalogue::addTwin(const std::string& path) {
    const std::string& original = pictures_.at(path);
    const auto doubled = [&](std::string_view side) {
        return 2 * std::stoi(original.substr(original.find(side) + side.size()));
    };
    add(path.substr(0, path.rfind('.')) + "@2x.png", {doubled(" width=\""), doubled(" height=\"")},
        placed(original, 0, 0, 2));
}

void Catalogue::addDocument(const std::string& path, std::string text) {
    if (!pictures_.try_emplace(path, std::move(text)).second) throw std::runtime_error(path + " is drawn twice");
}

}  // namespace dashlings::art
