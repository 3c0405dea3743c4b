#pragma once

#include <filesystem>

#include "courses/layout.h"

namespace dashlings {

/// Writes the whole course as a PNG, folded into rows, with every body's outline drawn over the art. Koi are shown
/// risen and swinging objects with their travel. Throws std::runtime_error when a file cannot be read or written.
void drawCourse(Map map, const Layout& layout, const std::filesystem::path& assets, const std::filesystem::path& file);

}  // namespace dashlings
