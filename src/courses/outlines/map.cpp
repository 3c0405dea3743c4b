/*
 * Finds the map of a stage, and names maps and their picture files.
 */
#include "courses/outlines/map.h"

namespace dashlings {

std::optional<Map> mapOf(int stage) {
    constexpr int kStagesPerMap = 5;
    if (stage < 1 || stage > kStagesPerMap * std::ssize(kMaps)) return std::nullopt;
    // Stages count from 1, so 5 gives 4 / 5 = 0, the first map, and 6 gives 5 / 5 = 1, the second.
    return kMaps[(stage - 1) / kStagesPerMap];
}

std::string_view nameOf(Map map) {
    switch (map) {
        case Map::Mountain: return "mountain";
        case Map::Desert: return "desert";
        case Map::Garden: return "garden";
    }
    return {};
}

std::optional<std::string_view> getMapName(int stage) {
    if (const auto map = mapOf(stage)) return nameOf(*map);
    return std::nullopt;
}

std::string mapPicture(Map map, std::string_view name) {
    return "image/stage/" + std::string(nameOf(map)) + "/" + std::string(name) + ".png";
}

}  // namespace dashlings
