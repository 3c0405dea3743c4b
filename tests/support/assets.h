#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace dashlings::test {

/// Where the build has put the asset that the game knows as `path`.
std::filesystem::path assetFile(const std::string& path);

/// From the picture's PNG header.
std::optional<Size> pictureSize(const std::string& path);

}  // namespace dashlings::test
