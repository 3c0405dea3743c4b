/*
 * Checks the decoration worked out from a course's records: shrubs where turf ends, the ends of
 * ponds, and fringes along the ground. The first two tests use a few handmade records, the last
 * one all the real layouts.
 */
#include "courses/trimmings.h"

#include <gtest/gtest.h>

#include "courses/layouts/stages.h"
#include "courses/outlines/edges.h"
#include "frame/stages.h"
#include "support/assets.h"

namespace dashlings {
namespace {

using enum Piece;
using layouts::block;

TEST(Trimmings, AShrubStandsWhereverTurfEndsAgainstAnotherPiece) {
    // The first piece covers x 1000 to 1256. The step up begins at 1236, so the two overlap by 20
    // and the shrub stands in the middle, at 1246. An empty `shrub` means that no end may be
    // found.
    const struct {
        const char* what;
        PlacementRecord second;
        std::optional<Vec2> shrub;
    } cases[] = {
        {"a level run", block(Dan, 1256, 1400), {}},
        {"a step down", block(DanR, 1256, 1500), Vec2{1256, 1525}},
        {"a step up that overlaps", block(DanL, 1236, 1300), Vec2{1246, 1416}},
        {"a slope on the left", block(Mountain2, 488, 1400), Vec2{1000, 1695}},
        {"a gap", block(Dan, 1300, 1500), {}},
        {"a column far above", block(Dan, 1256, 700), {}},
        {"a rock", block(Iwa1, 1200, 1400), {}},
    };
    for (const auto& [what, second, shrub] : cases) {
        SCOPED_TRACE(what);
        const auto ends = turfEnds(Map::Mountain, std::array{block(Dan, 1000, 1400), second});
        ASSERT_EQ(ends.size(), shrub ? 1u : 0u);
        if (!shrub) continue;
        EXPECT_EQ(ends[0].x, shrub->x);
        EXPECT_NEAR(ends[0].y, shrub->y, 1);
    }
}

TEST(Trimmings, TilesThatMeetOrOverlapMakeOnePond) {
    using layouts::water;
    // Tiles are 256 wide: 100 to 356, 356 to 612 and 500 to 756 join into one pond, and 900 to
    // 1156 is another. The block between is passed over. The answer is a flat list of left and
    // right ends in turn.
    EXPECT_EQ(pondEnds(std::array{water(100), water(356), water(500), block(Dan, 800, 1408), water(900)}),
              (std::vector<float>{100, 756, 900, 1156}));
}

TEST(Trimmings, EveryFringeOfEveryCourseIsPaintedToFitItsPlace) {
    for (const int stage : kStagesWithCourse) {
        const Layout layout = layoutOf(stage).value();
        for (const auto& records : {layout.behindRoad, layout.beforeRoad}) {
            for (const PlacementRecord& record : records) {
                // The kind must be checked before `record.piece` is dereferenced below.
                if (record.kind != PlacementKind::Block && record.kind != PlacementKind::JumpGround) continue;
                // A fringe's size is in course units, and its picture has two pixels to each of
                // them.
                for (const Fringe& fringe : fringesOf(*mapOf(stage), *record.piece))
                    EXPECT_EQ(test::pictureSize(fringe.picture), Size(fringe.width, fringe.height) * 2)
                        << fringe.picture;
            }
        }
    }
}

}  // namespace
}  // namespace dashlings
