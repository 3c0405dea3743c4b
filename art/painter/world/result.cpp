/*
 * Paints the animations and panels of the result screen. Animated pictures are built frame by
 * frame: progress turns a frame number into a share between 0 and 1, and that share drives
 * position, scale, turn and opacity. Drawings are composed about the origin with ring, spark and
 * faded, and moved to their spot in the picture as the last step, so that scaling and turning
 * happen about their own middle.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "painter/interface/bottom_bar.h"
#include "painter/world/race_pictures.h"

namespace dashlings::art {
namespace {

/// `count` copies of a drawing that points up, in a circle and pointing outwards.
Svg ring(const Svg& drawing, int count, double radius, double turn = 0) {
    // The inner placement lifts the drawing by `radius`, the outer one turns it about the origin.
    // `turn` counts in gaps between copies, not degrees: with 16 copies, 0.5 turns the ring by
    // 11.25 degrees, half a gap.
    Svg svg;
    for (int i = 0; i < count; ++i) svg += placed(placed(drawing, 0, -radius), 0, 0, 1, 360 * (i + turn) / count);
    return svg;
}

Svg faded(const Svg& drawing, double opacity) {
    return group(fmt::format(R"(opacity="{:.2f}")", opacity), drawing);
}

/// How far `frame` is from `first` to `last`, held between 0 and 1.
double progress(int frame, int first, int last) {
    // `first` and `last` must differ, or this divides by zero. Frames outside the span hold the
    // end values.
    return std::clamp(static_cast<double>(frame - first) / (last - first), 0.0, 1.0);
}

Svg spark(const PartSheet& effects, const char* colour, double scale) {
    return placed(effects.part("spark", {{"{colour}", colour}}), 0, 0, scale);
}

void addFirework(Catalogue& catalogue, const PartSheet& effects) {
    struct Moment {
        double reach;
        double trail;
        double opacity;
    };
    std::vector<Svg> frames;
    // One entry for each frame: the burst widens from 22 to 59, while the rays lengthen, then
    // shorten, and the last frame fades.
    for (const auto [reach, trail, opacity] : {Moment{22, 16, 1}, {42, 24, 1}, {55, 16, 1}, {59, 5, 0.65}}) {
        const auto rays = [&, reach = reach, trail = trail](const char* colour, int count, double share, double turn) {
            const Swaps swaps{{"{colour}", colour}, {"{length}", fmt::format("{:g}", trail * share)}};
            // Start and length add up to reach * share. In the first frame the outer rays start at
            // 6 and are 16 long, which makes 22.
            return ring(effects.part("ray", swaps), count, (reach - trail) * share, turn);
        };
        // The rings are offset by parts of a gap so that their rays do not line up. The spark in
        // the middle shrinks as the burst grows, from a scale of 0.82 to 0.31.
        const Svg burst = rays("#FF8AB4", 16, 1, 0) + rays(kGold, 16, 0.76, 0.5) + rays("#8FF0FA", 8, 0.42, 0) +
                          ring(spark(effects, kWhite, 0.35), 8, reach, 0.25) + spark(effects, kCream, 18 / reach);
        frames.push_back(placed(faded(burst, opacity), 64, 64));
    }
    catalogue.addFrames("image/result/hanabi.png", {128, 128}, frames);
    catalogue.addTwin("image/result/hanabi.png");
}

/// The first three places spring up among stars; the last drops in and sags.
Svg placeFrame(const PartSheet& effects, const Widgets& ui, int place, int frame) {
    // Counting from -1 means that frame 0 is already under way: t is 1/13 and `spring` about 0.54,
    // so the words start at 0.46 of their size. `spring` swings below zero, which takes them past
    // full size, and is 0 from frame 12 on.
    const double t = progress(frame, -1, 12), settling = std::pow(1 - t, 2.5);
    const double spring = std::cos(t * 3.5 * std::numbers::pi) * settling;
    const Svg words = ordinal(ui, place, 58);
    // The absolute value makes the words bounce on their resting line instead of swinging below
    // it. They start about 33 above it and tilt by up to 12 degrees from frame 9 to 13.
    if (place == 4) return placed(words, 0, -60 * std::abs(spring), 0.9, 12 * progress(frame, 9, 13));

    const double flight = progress(frame, 2, 14);
    // First place gets 10 stars, second 8 and third 6. They drift from a radius of 24 to 42,
    // shrinking and turning by half a gap.
    const Svg stars = ring(spark(effects, place == 1 ? kGold : kWhite, 0.9 - 0.35 * flight), 12 - 2 * place,
                           24 + 18 * flight, flight / 2);
    const Svg crown = place == 1 ? ui.icon("crown", 21, -18, 34 * progress(frame, 6, 9), 14) : Svg{};
    // Stars go behind the words and the crown in front. The crown's size is still 0 at frame 6, so
    // it is left out until frame 7.
    return (frame > 1 ? group(R"svg(transform="scale(1.05 1)")svg", stars) : Svg{}) +
           placed(words, 0, 0, 1 - spring, -20 * spring) + (frame > 6 ? crown : Svg{});
}

void addPlaces(Catalogue& catalogue, const PartSheet& effects, const Widgets& ui) {
    constexpr int kFrames = 15;
    for (int place = 1; place <= 4; ++place) {
        std::vector<Svg> frames;
        // Right of the middle, clear of the winner's head.
        for (int frame = 0; frame < kFrames; ++frame)
            frames.push_back(placed(placeFrame(effects, ui, place, frame), 108, 54));
        const std::string path = fmt::format("image/result/rank{}.png", place);
        catalogue.addFrames(path, {160, 100}, frames, 5);
        catalogue.addTwin(path);
    }
}

/// The winner's entry point. The first frame flies to the counter; there it hops twice and bursts, leaving nothing.
void addBonusArrow(Catalogue& catalogue, const PartSheet& effects, const Widgets& ui) {
    constexpr int kFrames = 19, kBurst = 11;
    const Svg arrow = effects.part("bonusArrow") + ui.label("+1", 0, 6, 26, kGold);
    std::vector<Svg> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Two full humps of the sine fit between frames 0 and 11, so the arrow is back at rest
        // just as the burst begins.
        const double hop = std::abs(std::sin(progress(frame, 0, kBurst) * 2 * std::numbers::pi));
        const double gone = progress(frame, kBurst, kFrames - 1);
        Svg svg = faded(placed(arrow, 0, 4 - 12 * hop - 12 * gone, 1 - 0.5 * gone), 1 - gone);
        // The sparks outlast the arrow: halfway through the burst it is at 0.5 opacity and they
        // are at 0.75. Both reach 0 in the last frame.
        if (frame >= kBurst) svg += faded(ring(spark(effects, kGold, 0.9), 8, 18 + 18 * gone, gone), 1 - gone * gone);
        frames.push_back(placed(svg, 45, 45));
    }
    catalogue.addFrames("image/result/up_ss.png", {90, 90}, frames, 5);
}

void addList(Catalogue& catalogue, const Widgets& ui) {
    constexpr Size kList{464, 320};  // Any wider, and the racer in third place would reach into it.
    constexpr double kFirstRow = 0.3, kRowPitch = 0.164;  // Of the height: where the game writes the rows.
    Svg svg = ui.plate({4, 4, 460, 296}, kViolet, 22);
    for (int row = 0; row < 4; ++row) {
        // The middles fall at about 96, 148, 201 and 253. The pitch of 52.48 leaves some 4 pixels
        // between wells 48 high, so a taller well would soon touch the next.
        const double middle = kList.height * (kFirstRow + row * kRowPitch);
        svg += ui.well({12, middle - 23, 444, 48}, row == 0 ? "#B8447A" : kNight, 12);
    }
    // A firework goes off behind it.
    catalogue.add("image/result/waku.png", kList, faded(svg, 0.8) + ui.icon("trophy", 420, 39, 50, 8));
}

}  // namespace

void addResult(Catalogue& catalogue, const Widgets& ui) {
    const PartSheet& effects = catalogue.sheet("world/effects");
    addFirework(catalogue, effects);
    addPlaces(catalogue, effects, ui);
    addBonusArrow(catalogue, effects, ui);
    addList(catalogue, ui);
    catalogue.add("image/result/bar.png", kBar, bottomBar(ui, {120, 516}, {528, 848}));
    catalogue.add("image/result/gohome.png", kBarButton, homeButton(ui, kTurf));
}

}  // namespace dashlings::art
