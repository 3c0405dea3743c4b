#include "painter/world/stages.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "painter/world/ground.h"

namespace dashlings::art {
namespace {

constexpr int kSkySide = 640;
constexpr int kSkyRows = 3;
constexpr int kDensity = 2;  ///< Pixels to the world unit, of skies and fringes.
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

/// The crest runs from the rim's first corner to this one.
auto crestEnd(Outline& piece) {
    return std::ranges::max_element(piece.rim, {}, &OutlinePoint::x);
}

/// Without its bevelled lower corners, which would leave a notch in a joint.
Outline squared(Outline piece) {
    const float side = piece.width / 2.f, foot = piece.height / 2.f;
    piece.rim.erase(crestEnd(piece) + 1, piece.rim.end());
    piece.rim.insert(piece.rim.end(), {{side, foot}, {-side, foot}});
    return piece;
}

/// A flat top tilts a little so that racers do not catch on the joints. It is painted level, half way up the tilt, so
/// that a run of pieces shows no saw teeth.
Outline levelled(Outline piece) {
    const auto [highest, lowest] =
        std::ranges::minmax(std::ranges::subrange(piece.rim.begin(), crestEnd(piece) + 1), {}, &OutlinePoint::y);
    const float top = std::round((highest.y + lowest.y) / 2), side = piece.width / 2.f;
    piece.rim = {{-side, top}, {side, top}};
    return piece;
}

/// For the same reason each rolling slope begins a step below the end of the last. The paint meets half way.
Outline eased(Outline slope) {
    constexpr float kHalfStep = 3;
    slope.rim.front().y -= kHalfStep;
    crestEnd(slope)->y += kHalfStep;
    return slope;
}

Outline paintedOutlineOf(Map map, Piece piece) {
    const Outline& outline = outlineOf(map, piece);
    if (isColumn(piece) || piece == Piece::Hot) return squared(levelled(outline));
    if (!isTurf(map, piece)) return outline;
    return squared(piece == Piece::Mountain1 ? outline : eased(outline));
}

const PartSheet& sheetOf(Catalogue& catalogue, Map map, const char* subject) {
    return catalogue.sheet(fmt::format("world/{}_{}", nameOf(map), subject));
}

void addSky(Catalogue& catalogue, Map map) {
    const Svg column = skyOf(catalogue, map);
    constexpr int kSide = kSkySide * kDensity;
    for (int row = 0; row < kSkyRows; ++row) {
        catalogue.add(mapPicture(map, fmt::format("sky{}", row + 1)), {kSide, kSide},
                      placed(column, 0, -row * kSide, kDensity));
    }
}

Svg pictureOf(Catalogue& catalogue, Map map, Piece piece) {
    return paintGround(paintedOutlineOf(map, piece), {sheetOf(catalogue, map, "ground"), materialOf(map, piece)},
                       joinsOf(map, piece), piecePicture(map, piece));
}

Svg fringeOf(Catalogue& catalogue, Map map, Piece piece) {
    constexpr Overhang kMasonry{3, 3}, kEarth{5, 11};
    return paintFringe(paintedOutlineOf(map, piece), {sheetOf(catalogue, map, "ground"), materialOf(map, piece)},
                       joinsOf(map, piece), isColumn(piece) && !isTurf(map, piece) ? kMasonry : kEarth,
                       piecePicture(map, piece));
}

void addPiece(Catalogue& catalogue, Map map, Piece piece) {
    const Outline& outline = outlineOf(map, piece);
    catalogue.add(piecePicture(map, piece), {outline.width, outline.height}, pictureOf(catalogue, map, piece));
    catalogue.addTwin(piecePicture(map, piece));
    if (piece == Piece::Block3) return;

    const Svg whole = fringeOf(catalogue, map, piece);
    for (const auto& [picture, left, top, width, height] : fringesOf(map, piece)) {
        catalogue.add(picture, {width * kDensity, height * kDensity},
                      placed(whole, -left * kDensity, -top * kDensity, kDensity));
    }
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
    return fringeOf(catalogue, map, piece) + pictureOf(catalogue, map, piece);
}

void addStages(Catalogue& catalogue) {
    for (const Map map : kMaps) {
        addSky(catalogue, map);
        catalogue.add(mapPicture(map, "road"), kRoad, roadOf(catalogue, map));
        catalogue.addTwin(mapPicture(map, "road"));
        for (const Outline& outline : outlinesOf(map)) {
            if (outline.piece != Piece::Hot2 && outline.piece != Piece::Block3) addPiece(catalogue, map, outline.piece);
        }
    }
    // The garden's wall needs no end pieces.
    for (const Map map : {Map::Mountain, Map::Desert}) {
        for (const Piece end : {Piece::DanL, Piece::DanR, Piece::DanB}) addPiece(catalogue, map, end);
    }
    addPiece(catalogue, Map::Mountain, Piece::Block3);
    for (const char* name : {"koi", "water"}) catalogue.addTwin(mapPicture(Map::Garden, name));
}

}  // namespace dashlings::art
