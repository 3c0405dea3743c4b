#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dashlings {

/// The landscape of a stage: its pictures, its outlines and its music.
enum class Map { Mountain, Desert, Garden };

inline constexpr std::array kMaps{Map::Mountain, Map::Desert, Map::Garden};

/// Nothing outside stages 1 to 15.
std::optional<Map> mapOf(int stage);

/// "mountain", "desert" or "garden".
std::string_view nameOf(Map map);

/// The name of the stage's map. Nothing outside stages 1 to 15.
std::optional<std::string_view> getMapName(int stage);

/// The path of a picture in the map's folder: "road" gives "image/stage/desert/road.png".
std::string mapPicture(Map map, std::string_view name);

}  // namespace dashlings
