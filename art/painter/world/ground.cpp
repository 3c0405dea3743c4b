#include "painter/world/ground.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <fmt/format.h>

#include "painter/palette.h"
#include "painter/world/contour.h"

namespace dashlings::art {
namespace {

constexpr double kInkWidth = 2.25;    ///< In world units, like every length here.
constexpr double kCornerLeeway = 2;   ///< How far the paint may stray from the outline to round a corner.
constexpr double kEdgeSnap = 2;       ///< A corner this near a side of the picture is meant to lie on it.
constexpr double kSteepestCrest = 2;  ///< Rise over run.
constexpr double kCoverDepth = 20;    ///< Nothing is buried nearer the crest than this.

/// Layouts lap one piece over the next by up to this much.
constexpr double kWidestOverlap = 25;

constexpr double kSprigSpacing = 58;
constexpr double kSprigHalfWidth = 24;
constexpr double kSprigHeadroom = 15;
constexpr double kSteepestBed = 0.5;

constexpr double kHangingSpacing = 34;
constexpr double kHangingHalfWidth = 30;
constexpr double kHangingRoot = 10;  ///< How deep in the ground a crag begins.
constexpr double kBumpLength = 30;

/// One kind of thing strewn through the inside.
struct Strewing {
    const char* kind;
    double halfWidth;
    double halfHeight;
    double pixelsPerTry;  ///< A try that finds no room is dropped.
};

constexpr std::array kStrewings{Strewing{"treasure", 20, 20, 60000}, Strewing{"patch", 50, 14, 6000},
                                Strewing{"buried", 19, 14, 1700}};

/// The standard distributions differ between libraries, and every build should paint the same pictures.
class Dice {
public:
    explicit Dice(const std::string& seed) {
        std::seed_seq sequence(seed.begin(), seed.end());
        engine_.seed(sequence);
    }

    double roll(double least, double most) { return std::lerp(least, most, engine_() / (engine_.max() + 1.0)); }

private:
    std::mt19937 engine_;
};

/// NAME-KIND1, NAME-KIND2 and so on, dealt in turn so that all are seen and none twice running.
class Deck {
public:
    Deck(const Material& material, const char* kind, Dice& dice) {
        const auto id = [&] { return fmt::format("{}-{}{}", material.name, kind, cards_.size() + 1); };
        while (material.sheet.has(id())) cards_.push_back(material.sheet.part(id()));
        next_ = static_cast<size_t>(dice.roll(0, cards_.size()));
    }

    bool empty() const { return cards_.empty(); }
    const Svg& deal() { return cards_[next_++ % cards_.size()]; }

private:
    std::vector<Svg> cards_;
    size_t next_ = 0;
};

std::vector<Spot> cornersOf(const Outline& outline) {
    std::vector<Spot> corners;
    for (const OutlinePoint point : outline.rim) {
        Spot spot{point.x + outline.width / 2.0, point.y + outline.height / 2.0};
        if (spot.x < kEdgeSnap) spot.x = 0;
        if (spot.x > outline.width - kEdgeSnap) spot.x = outline.width;
        spot.y = std::clamp<double>(spot.y, 0, outline.height);
        corners.push_back(spot);
    }
    return corners;
}

bool isCrest(Spot from, Spot to) {
    return std::abs(to.y - from.y) < kSteepestCrest * (to.x - from.x);
}

/// Nothing buried touches an edge, so pieces match however they are set side by side or over each other.
Svg strewInside(const Contour& contour, Size size, double margin, const Material& material, Dice& dice) {
    std::vector<std::pair<Spot, Strewing>> taken;
    Svg svg;
    for (const Strewing& strewing : kStrewings) {
        Deck deck(material, strewing.kind, dice);
        if (deck.empty()) continue;
        for (int tries = static_cast<int>(size.width * size.height / strewing.pixelsPerTry); tries > 0; --tries) {
            const Spot spot{dice.roll(0, size.width), dice.roll(0, size.height)};
            const auto overlaps = [&](const auto& other) {
                return std::abs(other.first.x - spot.x) < other.second.halfWidth + strewing.halfWidth &&
                       std::abs(other.first.y - spot.y) < other.second.halfHeight + strewing.halfHeight;
            };
            const bool fits = contour.holds({spot.x, spot.y - kCoverDepth / 2}, strewing.halfWidth + margin,
                                            strewing.halfHeight + kCoverDepth / 2);
            if (!fits || std::ranges::any_of(taken, overlaps)) continue;
            taken.emplace_back(spot, strewing);
            svg += placed(deck.deal(), spot.x, spot.y);
        }
    }
    return svg;
}

Svg plantCrest(const Contour& contour, Size size, const Material& material, Dice& dice) {
    Deck deck(material, "sprig", dice);
    if (deck.empty()) return {};
    Svg svg;
    for (double x = kSprigHalfWidth + dice.roll(10, 30); x < size.width - kSprigHalfWidth - 10;
         x += kSprigSpacing * dice.roll(0.7, 1.3)) {
        const auto left = contour.topAt(x - kSprigHalfWidth), right = contour.topAt(x + kSprigHalfWidth);
        if (!left || !right) continue;
        const double slope = (*right - *left) / (2 * kSprigHalfWidth), y = *contour.topAt(x);
        if (std::abs(slope) > kSteepestBed || y < kSprigHeadroom) continue;
        // Low ones under a low sky. They lean half as much as the ground does.
        const double scale = std::min(dice.roll(0.85, 1.1), y / (2 * kSprigHeadroom));
        svg += placed(deck.deal(), x, y + 1, scale, std::atan(slope) * 90 / std::numbers::pi);
    }
    return svg;
}

/// Crags grow towards the middle, like a keel.
Svg hangBeneath(const Contour& contour, Size size, const Material& material, Dice& dice) {
    Deck deck(material, "hanging", dice);
    if (deck.empty()) return {};
    Svg svg;
    for (double x = kHangingHalfWidth; x < size.width; x += kHangingSpacing * dice.roll(0.75, 1.25)) {
        const double scale = 0.55 + dice.roll(0.35, 0.6) * std::sin(std::numbers::pi * x / size.width);
        const double y = contour.bottomAt(x).value_or(0) - kHangingRoot;
        if (contour.holds({x, y}, kHangingHalfWidth * scale, 1)) svg += placed(deck.deal(), x, y, scale);
    }
    return svg;
}

/// The corners, with each edge that joins pushed outwards.
std::vector<Spot> grown(std::vector<Spot> corners, Joins joins, Overhang overhang, Dice& dice) {
    const Spot bottomLeft = corners.back(), bottomRight = corners.end()[-2];
    const Spot topLeft = corners.front(), topRight = corners.end()[-3];
    corners.resize(corners.size() - 2);
    const auto addEdge = [&](bool joined, Spot from, Spot to, Spot outwards) {
        const int bumps =
            joined ? std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kBumpLength)) : 1;
        for (int i = 0; i <= bumps; ++i) {
            const double share = i == 0 || i == bumps ? 0.6 : dice.roll(0, 0.4) + i % 2 * 0.6;
            const double reach = joined ? std::lerp(overhang.least, overhang.most, share) : 0;
            const double along = static_cast<double>(i) / bumps;
            corners.push_back({std::lerp(from.x, to.x, along) + outwards.x * reach,
                               std::lerp(from.y, to.y, along) + outwards.y * reach});
        }
    };
    addEdge(joins.right, topRight, bottomRight, {1, 0});
    addEdge(joins.bottom, bottomRight, bottomLeft, {0, 1});
    addEdge(joins.left, bottomLeft, topLeft, {-1, 0});
    const auto same = [](Spot a, Spot b) { return a.x == b.x && a.y == b.y; };
    corners.erase(std::ranges::unique(corners, same).begin(), corners.end());
    if (same(corners.front(), corners.back())) corners.pop_back();
    return corners;
}

/// A sharp corner at either side keeps the dashes of the cover in step from piece to piece.
Contour smoothed(std::vector<Spot> corners, const Outline& outline, Joins joins) {
    return Contour(std::move(corners)).rounded(kCornerLeeway, [&](Spot spot) {
        return (joins.left || joins.right) && (spot.x == 0 || spot.x == outline.width);
    });
}

Svg layerOf(const Material& material, const char* name, const Contour& contour, const Contour::EdgeTest& shows) {
    const auto isFlank = [&](Spot from, Spot to) { return shows(from, to) && !isCrest(from, to); };
    return material.sheet.part(
        material.name + name,
        {{"{body}", contour.path()}, {"{crest}", contour.path(isCrest)}, {"{flanks}", contour.path(isFlank)}});
}

Svg paintBody(const Contour& contour, const Contour::EdgeTest& shows, const Material& material, const Svg& buried) {
    // The ink lies inside the outline, which may touch the picture's edge.
    const Svg ink = fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}"/>)", contour.path(shows),
                                kInk, 2 * kInkWidth);
    return clipped(
        layerOf(material, "-fill", contour, shows) + buried + layerOf(material, "-cover", contour, shows) + ink,
        contour.path());
}

}  // namespace

Svg paintGround(const Outline& outline, const Material& material, Joins joins, const std::string& seed) {
    const Size size{outline.width, outline.height};
    const auto shows = [&](Spot from, Spot to) {
        if (from.x == to.x) return !(joins.left && from.x == 0) && !(joins.right && from.x == size.width);
        return !(joins.bottom && from.y == size.height && to.y == size.height);
    };
    const Contour contour = smoothed(cornersOf(outline), outline, joins);

    Dice dice(seed);
    Svg behind = material.sheet.has(material.name + "-railing") ? layerOf(material, "-railing", contour, shows) : Svg{};
    behind += plantCrest(contour, size, material, dice);
    const Svg buried = strewInside(contour, size, joins.right ? kWidestOverlap : 0, material, dice);
    return behind + paintBody(contour, shows, material, buried);
}

Svg paintFringe(const Outline& outline, const Material& material, Joins joins, Overhang overhang,
                const std::string& seed) {
    Dice dice(seed);
    const bool joinsAny = joins.left || joins.right;
    const std::vector<Spot> corners = cornersOf(outline);
    const Contour contour = smoothed(joinsAny ? grown(corners, joins, overhang, dice) : corners, outline, joins);
    const Svg hanging = hangBeneath(contour, {outline.width, outline.height}, material, dice);
    return joinsAny ? hanging + paintBody(contour, [](Spot, Spot) { return true; }, material, {}) : hanging;
}

}  // namespace dashlings::art
