#include "painter/world/contour.h"

#include <gmock/gmock.h>

namespace dashlings::art {
namespace {

/// A block with a notch in its top: 100 wide, its top at y 0 and the notch's floor, from x 40 to 60, at y 50.
Contour notched() {
    return Contour({{0, 0}, {40, 0}, {40, 50}, {60, 50}, {60, 0}, {100, 0}, {100, 100}, {0, 100}});
}

TEST(Contour, ARunOfEdgesIsOneLineEvenAcrossTheFirstCorner) {
    const auto leftOfNotch = [](Spot from, Spot to) { return from.x <= 40 && to.x <= 40; };
    EXPECT_EQ(notched().path(leftOfNotch), "M0.0 100.0L0.0 0.0L40.0 0.0L40.0 50.0");
}

TEST(Contour, KnowsItsTopAndWhatFitsInside) {
    EXPECT_EQ(notched().topAt(20), 0);
    EXPECT_EQ(notched().topAt(50), 50);
    EXPECT_EQ(notched().topAt(101), std::nullopt);
    EXPECT_TRUE(notched().holds({50, 75}, 30, 20));
    EXPECT_FALSE(notched().holds({50, 60}, 30, 20));
    EXPECT_FALSE(notched().holds({90, 75}, 30, 20));
}

TEST(Contour, RoundingKeepsThePaintWithinItsLeewayOfWhatIsHit) {
    const Contour hill({{0, 200}, {300, 0}, {600, 200}});
    const Contour round = hill.rounded(2, [](Spot) { return false; });
    EXPECT_NEAR(round.topAt(300).value(), 2, 0.01);
    EXPECT_NEAR(round.topAt(150).value(), 100, 0.01);
    EXPECT_EQ(hill.rounded(2, [](Spot spot) { return spot.y == 0; }).topAt(300), 0);
}

}  // namespace
}  // namespace dashlings::art
