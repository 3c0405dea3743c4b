/*
 * Finds where pieces of the landscape begin, meet or stop, and puts artwork there. Fringes follow
 * from each ground record alone, while the end covers need the records compared with one another:
 * turf with the turf listed before it, and water tiles with the run so far. The results depend on
 * the records' positions being top left corners for ground and left edges for water.
 */
#include "courses/trimmings.h"

#include <algorithm>
#include <cmath>

#include "courses/outlines/edges.h"
#include "courses/outlines/outline.h"
#include "frame/images.h"

namespace dashlings {
namespace {

/// Tops are tilted by up to this much against catching, and painted as if they were not.
constexpr float kLevelEnough = 10;
constexpr float kWaterWidth = 256;

bool isGround(const PlacementRecord& record) {
    return record.kind == PlacementKind::Block || record.kind == PlacementKind::JumpGround;
}

/// A piece of ground in its place.
struct Slab {
    // May be a reference, as the outline sets last until the program ends.
    const Outline& outline;
    Rect area;

    /// Beyond its sides, the top of the nearer one.
    float topAt(float x) const {
        const Vec2 centre = area.centre();
        const auto& rim = outline.rim;
        // The rim runs clockwise from its left end, so the points up to the first of the rightmost
        // ones form the top.
        const auto last = std::ranges::max_element(rim, {}, &OutlinePoint::x);
        x = std::clamp(x - centre.x, rim.front().x, last->x);
        // Starts at the second point so that there is one before it, and falls back on the last.
        const auto to = std::find_if(rim.begin() + 1, last, [&](OutlinePoint point) { return point.x >= x; });
        const auto from = to - 1;
        // On `Mountain1`, 30 right of the centre is halfway from (-110, 62) to (170, -128), which
        // gives -33 from the centre.
        return centre.y + std::lerp(from->y, to->y, (x - from->x) / (to->x - from->x));
    }
};

}  // namespace

void addFringes(const Group& group, Map map, std::span<const PlacementRecord> records) {
    for (const PlacementRecord& record : records) {
        if (!isGround(record)) continue;
        for (const Fringe& fringe : fringesOf(map, *record.piece)) {
            newArtwork(group, fringe.picture, record.point + Vec2(fringe.left, fringe.top)).setAnchor(anchor::kTopLeft);
        }
    }
}

std::vector<Vec2> turfEnds(Map map, std::span<const PlacementRecord> records) {
    std::vector<Slab> behind;
    std::vector<Vec2> ends;
    for (const PlacementRecord& record : records) {
        if (!isGround(record) || !isTurf(map, *record.piece)) continue;
        const Outline& outline = outlineOf(map, *record.piece);
        const Slab front{outline, Rect::at(record.point, Size(outline.width, outline.height))};
        for (const Slab& back : behind) {
            const float left = std::max(front.area.left, back.area.left);
            const float right = std::min(front.area.right, back.area.right);
            // Pieces that merely touch have `left` equal to `right`, and are compared at the seam.
            if (left > right) continue;
            const float x = (left + right) / 2;
            // As y grows downwards, the smaller value is the upper top.
            const auto [upper, lower] = std::minmax({front.topAt(x), back.topAt(x)});
            // Two mountain columns side by side at one height differ by about 6 at the seam, which
            // still counts as one top.
            const bool runsOn = front.area.top == back.area.top && lower - upper < kLevelEnough;
            // A lower top that lies beneath the bottom of either piece does not run into the
            // other's side, so it needs no cover.
            if (!runsOn && lower < std::min(front.area.bottom, back.area.bottom)) ends.push_back({x, lower});
        }
        // Added only after the comparison, so each pair is looked at once and no piece meets
        // itself.
        behind.push_back(front);
    }
    return ends;
}

std::vector<float> pondEnds(std::span<const PlacementRecord> records) {
    std::vector<float> ends;
    for (const PlacementRecord& record : records) {
        if (record.kind != PlacementKind::Water) continue;
        // A gap opens a new run: its start goes in twice, and the second copy is then overwritten
        // with the end. Tiles at 0, 256 and 768 give 0, 512, 768, 1024.
        if (ends.empty() || ends.back() < record.point.x) ends.insert(ends.end(), 2, record.point.x);
        ends.back() = record.point.x + kWaterWidth;
    }
    return ends;
}

void addEndCovers(const Group& group, Map map, std::span<const PlacementRecord> records) {
    for (const Vec2 end : turfEnds(map, records)) newArtwork(group, mapPicture(map, "shrub"), end);
    for (const float x : pondEnds(records))
        newArtwork(group, mapPicture(map, "bank"), {x, kCourseHeight}).setAnchor(anchor::kBottom);
}

}  // namespace dashlings
