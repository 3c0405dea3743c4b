#include "painter/world/stages.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "painter/world/ground.h"

namespace dashlings::art {
namespace {

constexpr int kSkySide = 640;
constexpr int kSkyRows = 3;
constexpr int kSkyDensity = 2;  ///< Pixels to the world unit.
constexpr Size kRoad{640, 32};

/// The materials of a map, by the kind of piece.
struct Geology {
    const char* hill;
    const char* column;
    const char* floor;
    const char* rock;
};

Geology geologyOf(Map map) {
    switch (map) {
        case Map::Mountain: return {.hill = "turf", .column = "turf", .floor = "logs", .rock = "rock"};
        case Map::Desert: return {.hill = "dune", .column = "sandstone", .floor = "rock", .rock = "rock"};
        case Map::Garden: return {.hill = "moss", .column = "wall", .floor = "bridge", .rock = "stone"};
    }
    return {};
}

bool isColumn(Piece piece) {
    return piece == Piece::Dan || piece == Piece::DanL || piece == Piece::DanR || piece == Piece::DanB;
}

const char* materialOf(Map map, Piece piece) {
    const Geology geology = geologyOf(map);
    if (isColumn(piece)) return geology.column;
    switch (piece) {
        case Piece::Floor: return geology.floor;
        case Piece::Iwa1:
        case Piece::Iwa2:
        case Piece::Iwa3: return geology.rock;
        case Piece::Hot: return "hot";
        case Piece::Block3: return "planks";
        default: return geology.hill;
    }
}

/// The mountain's short slopes are strung together into rolling ground.
bool isRolling(Map map, Piece piece) {
    return map == Map::Mountain && (piece == Piece::Mountain2 || piece == Piece::Mountain4);
}

Joins joinsOf(Map map, Piece piece) {
    const bool both = piece == Piece::Dan || isRolling(map, piece);
    return {.left = both || piece == Piece::DanR, .right = both || piece == Piece::DanL};
}

/// A column's top tilts a little so that racers do not catch on the joints. It is painted level, half way up the tilt,
/// so that a run of columns shows no saw teeth.
Outline levelled(Outline column) {
    const auto isTop = [](OutlinePoint point) { return point.y < 0; };
    std::vector<float> tops;
    for (const OutlinePoint point : column.rim) {
        if (isTop(point)) tops.push_back(point.y);
    }
    const auto [highest, lowest] = std::ranges::minmax(tops);
    const float top = std::round((highest + lowest) / 2), side = column.width / 2.f, foot = column.height / 2.f;
    column.rim = {{-side, top}, {side, top}, {side, foot}, {-side, foot}};
    return column;
}

/// For the same reason each rolling slope begins a step below the end of the last. The paint meets half way.
Outline eased(Outline slope) {
    constexpr float kHalfStep = 3;
    slope.rim.front().y -= kHalfStep;
    std::ranges::max_element(slope.rim, {}, &OutlinePoint::x)->y += kHalfStep;
    return slope;
}

Outline paintedOutlineOf(Map map, Piece piece) {
    const Outline& outline = outlineOf(map, piece);
    if (isColumn(piece)) return levelled(outline);
    return isRolling(map, piece) ? eased(outline) : outline;
}

const PartSheet& sheetOf(Catalogue& catalogue, Map map, const char* subject) {
    return catalogue.sheet(fmt::format("world/{}_{}", nameOf(map), subject));
}

void addSky(Catalogue& catalogue, Map map) {
    const Svg column = skyOf(catalogue, map);
    constexpr int kSide = kSkySide * kSkyDensity;
    for (int row = 0; row < kSkyRows; ++row) {
        catalogue.add(mapPicture(map, fmt::format("sky{}", row + 1)), {kSide, kSide},
                      placed(column, 0, -row * kSide, kSkyDensity));
    }
}

void addPiece(Catalogue& catalogue, Map map, Piece piece) {
    const Outline& outline = outlineOf(map, piece);
    catalogue.add(piecePicture(map, piece), {outline.width, outline.height}, groundOf(catalogue, map, piece));
}

}  // namespace

Svg skyOf(Catalogue& catalogue, Map map) {
    return sheetOf(catalogue, map, "sky").part("sky");
}

Svg roadOf(Catalogue& catalogue, Map map) {
    // The top of a slab so deep that its underside is out of the picture.
    const float side = kRoad.width / 2.f, depth = kRoad.height;
    const Outline slab{.width = kRoad.width,
                       .height = 2 * kRoad.height,
                       .rim = {{-side, -depth}, {side, -depth}, {side, depth}, {-side, depth}}};
    return paintGround(slab, {sheetOf(catalogue, map, "ground"), geologyOf(map).hill}, {.left = true, .right = true},
                       "road");
}

Svg groundOf(Catalogue& catalogue, Map map, Piece piece) {
    return paintGround(paintedOutlineOf(map, piece), {sheetOf(catalogue, map, "ground"), materialOf(map, piece)},
                       joinsOf(map, piece), piecePicture(map, piece));
}

void addStages(Catalogue& catalogue) {
    for (const Map map : kMaps) {
        addSky(catalogue, map);
        catalogue.add(mapPicture(map, "road"), kRoad, roadOf(catalogue, map));
        for (const Outline& outline : outlinesOf(map)) {
            if (outline.piece != Piece::Hot2 && outline.piece != Piece::Block3) addPiece(catalogue, map, outline.piece);
        }
    }
    // The garden's wall needs no end pieces.
    for (const Map map : {Map::Mountain, Map::Desert}) {
        for (const Piece end : {Piece::DanL, Piece::DanR, Piece::DanB}) addPiece(catalogue, map, end);
    }
    addPiece(catalogue, Map::Mountain, Piece::Block3);
}

}  // namespace dashlings::art
