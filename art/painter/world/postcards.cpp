/*
 * Composes the lobby's course cards out of pictures painted for the race itself. A scene is laid
 * out in world units from the top left corner of the view; addCard then shrinks it by kZoom, clips
 * it to the window and adds paper, frame and caption. Later pieces cover earlier ones, so the
 * order is sky, ground, road, props.
 */
#include <fmt/format.h>

#include "painter/world/race_pictures.h"
#include "painter/world/stages.h"

namespace dashlings::art {
namespace {

constexpr Size kCard{196, 150};
// Leaves a margin of 6 at the left, top and right of the card, and 32 below for the caption.
constexpr Box kView{6, 6, 184, 112};
constexpr double kZoom = 0.34;  ///< Pixels to the world unit: the view is 541 by 329 units.
// Measured in the course, not in the view. With a top of 1591 the road starts 297 units down the
// view; with a top of 1200 it would start at 688, below the view's 329, and is not seen.
constexpr double kRoadTop = 1888;

/// Positions are top left corners in world units, from the top left corner of the view.
struct Ground {
    Piece piece;
    double x;
    double y;
};

struct Prop {
    const char* picture;  ///< Below "image/".
    double x;
    double y;
    double scale;
};

/// What a course is remembered for.
struct Scene {
    int stage;
    const char* name;
    double top;  ///< Of the view, in the course.
    std::vector<Ground> ground;
    std::vector<Prop> props;
};

std::vector<Scene> scenes() {
    using enum Piece;
    constexpr const char *kCube = "item/cube", *kCrate = "stage/block2", *kBoulder = "stage/block1",
                         *kWater = "stage/garden/water", *kKoi = "stage/garden/koi";
    // clang-format off
    return {
        {1, "MOUNTAIN 1", 1591, {{Floor, 290, 150}}, {{"stage/block3", 130, 202, 1}, {kCube, 370, 50, 0.8}, {kBoulder, 400, 200, 0.7}}},
        {2, "MOUNTAIN 2", 1200, {{DanR, -90, 210}, {Mountain4, 166, 30}}, {{kCrate, 50, 162, 0.7}, {kCube, 250, 110, 0.8}}},
        {3, "MOUNTAIN 3", 760, {{DanL, 60, 250}, {DanL, 230, 170}, {DanL, 400, 90}}, {{kCube, 440, 10, 0.8}, {kCrate, 110, 202, 0.7}}},
        {6, "DESERT 1", 1591, {{Hot, 290, -110}}, {{kCube, 380, 60, 0.8}, {kCrate, 90, 230, 0.7}}},
        {7, "DESERT 2", 1230, {{DanL, 130, 240}, {DanL, 330, 150}}, {{kCube, 400, 60, 0.8}, {kBoulder, 190, 168, 0.7}}},
        {8, "DESERT 3", 860, {{Iwa1, -130, -50}, {Hot, 300, -150}}, {{kCube, 400, 40, 0.8}}},
        {11, "GARDEN 1", 1591, {{Floor, 260, 90}}, {{kWater, 130, 73, 1}, {kWater, 386, 73, 1}, {kCube, 400, 20, 0.8}}},
        {12, "GARDEN 2", 1250, {{Iwa1, -240, 160}, {Floor, 220, 220}}, {{kCrate, 400, 180, 0.7}, {kCube, 300, 90, 0.8}}},
        {13, "GARDEN 3", 1591, {{Dan, 420, 20}}, {{kWater, -92, 73, 1}, {kWater, 164, 73, 1}, {kKoi, 50, 73, 1}, {kKoi, 250, 130, 1}}},
    };
    // clang-format on
}

// The stage must be one that mapOf gives a map for, as there is no fallback here.
Svg drawScene(Catalogue& catalogue, const Scene& scene) {
    const Map map = mapOf(scene.stage).value();
    Svg svg = placed(skyOf(catalogue, map), 0, -scene.top);
    for (const Ground& ground : scene.ground) svg += placed(groundOf(catalogue, map, ground.piece), ground.x, ground.y);
    svg += placed(roadOf(catalogue, map), 0, kRoadTop - scene.top);
    // A prop's picture is looked up by path, "item/cube" becoming "image/item/cube.png", so it has
    // to be added before the cards are drawn.
    for (const Prop& prop : scene.props)
        svg += placed(catalogue.pictures().at(fmt::format("image/{}.png", prop.picture)), prop.x, prop.y, prop.scale);
    return svg;
}

/// A slanting strip of each map under a question mark.
Svg drawLuckyDip(Catalogue& catalogue, const Widgets& ui) {
    Svg svg;
    double left = -20;
    for (const Map map : kMaps) {
        const Svg view = placed(skyOf(catalogue, map), 0, -1591) + placed(roadOf(catalogue, map), 0, kRoadTop - 1591);
        // A strip reaches to the right edge, and the next one covers what lies beyond its own
        // slanting left side. The first runs from 0 at the top to -60 at the bottom, the second
        // from 200 to 140. 560 by 340 is a little more than the view, so no gap shows at its
        // edges.
        svg += clipped(view, fmt::format("M{} 0H560V340H{}z", left + 20, left - 40));
        left += 200;
    }
    // The scale of 1 / kZoom cancels the shrinking in addCard, so the mark keeps its size of 84 in
    // card pixels.
    return svg + placed(ui.label("?", 0, 0, 84, kGold), 270, 160, 1 / kZoom, 8);
}

// The one path serves as clip and as frame. The frame is drawn after the clipped scene and is not
// clipped itself, so its stroke of 3 covers the cut edge by 1.5 on either side.
void addCard(Catalogue& catalogue, const Widgets& ui, int stage, const char* name, const Svg& scene) {
    const std::string window =
        fmt::format("M{} {}h{}v{}h-{}z", kView.x, kView.y, kView.width, kView.height, kView.width);
    const Svg frame = fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="3"/>)", window, kInk);
    catalogue.add(fmt::format("image/room/map{}.png", stage), kCard,
                  ui.plate(whole(kCard), kCream, 8) + clipped(placed(scene, kView.x, kView.y, kZoom), window) + frame +
                      ui.caption(name, kCard.width / 2.0, 131, 20));
}

}  // namespace

void addPostcards(Catalogue& catalogue, const Widgets& ui) {
    // Stage 0 stands for the random choice and becomes map0.png.
    addCard(catalogue, ui, 0, "RANDOM", drawLuckyDip(catalogue, ui));
    for (const Scene& scene : scenes()) addCard(catalogue, ui, scene.stage, scene.name, drawScene(catalogue, scene));
}

}  // namespace dashlings::art
