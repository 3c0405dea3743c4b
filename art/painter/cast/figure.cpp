/*
 * Draws a character in a pose as SVG text, from part sheets and computed limbs. Pieces are made
 * round a shoulder or the head, onBody carries them to the leaning, tilted body, and grounded
 * moves the origin of the finished layer to the ground. Legs and shoes skip onBody, since their
 * points are already in frame pixels. Later pieces of a string are painted over earlier ones, so
 * the order of the additions is the depth of the figure.
 */
#include "painter/cast/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "painter/cast/stencil.h"
#include "painter/palette.h"

namespace dashlings::art::cast {
namespace {

// Indexed by the value of Mood, so the order must match the enum; the hand names follow Hand in
// the same way.
constexpr std::array kMoodNames{"keen",  "fierce", "thrilled", "joyful",  "winking",
                                "dizzy", "sly",    "startled", "munching"};
constexpr std::array kHandNames{"hand-fist", "hand-open", "hand-victory"};

Svg at(Point point, const Svg& svg, double scale = 1, double degrees = 0) {
    return placed(svg, point.x, point.y, scale, degrees);
}

Svg leaning(double degrees, const Svg& svg) {
    // The y axis points down, so the negative skew moves what lies above the origin forward and
    // keeps its height: at 7 degrees a point 60 up goes about 7 to the right. The raw string needs
    // its own delimiter because the text holds a bracket followed by a quote.
    return group(fmt::format(R"svg(transform="skewX({:g})")svg", -degrees), svg);
}

/// Degrees clockwise from the x axis.
double heading(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

Point towards(Point from, Point to, double share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

Svg line(const std::string& path, std::string_view colour, double width) {
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{:g}"/>)", path, colour, width);
}

/// It grows out of the body without a seam: the ink starts a little way along.
Svg limb(const Rig& rig, Point root, Point joint, Point end, double width, std::string_view colour) {
    // The curve begins and ends this share of each bone away from the joint. The ink starts at 0.2
    // of the first bone, so a rubberiness above 0.8 would make it double back to reach the bend.
    const Point in = towards(joint, root, rig.rubberiness);
    const Point out = towards(joint, end, rig.rubberiness);
    const auto from = [&](Point start) {
        return fmt::format("M{:g} {:g}L{:g} {:g}Q{:g} {:g} {:g} {:g}L{:g} {:g}", start.x, start.y, in.x, in.y, joint.x,
                           joint.y, out.x, out.y, end.x, end.y);
    };
    // The same path twice: an egg's leg is 3.4 wide over ink of 3.4 + 2 * 2.4 = 8.2, which leaves
    // 2.4 showing on either side.
    return line(from(towards(root, joint, 0.2)), kInk, width + 2 * rig.limbInk) + line(from(root), colour, width);
}

/// The pelvis twists, so that a hip follows its knee. Both are measured from the body.
Point hipFor(const Rig& rig, Point knee) {
    return {std::clamp(knee.x / 2, -rig.hipSpread, rig.hipSpread), rig.hipDrop};
}

std::string wear(int number) {
    return fmt::format("wear{}", number);
}

}  // namespace

Svg shorts(Catalogue& catalogue, int number, double tilt, Point nearKnee, Point farKnee) {
    const PartSheet& sheet = catalogue.sheet("cast/shorts");
    const auto design = [&](std::string_view piece) { return sheet.part(fmt::format("{}{}", piece, number)); };
    const auto onThigh = [](Point knee, const Svg& svg) {
        const Point hip = hipFor(kMascotRig, knee);
        // The leg pieces hang straight down, a heading of 90. The default near knee (-30, 48)
        // gives a hip at (-10, 0) and a heading of about 113, so the leg turns some 23 degrees
        // clockwise.
        return at(hip, svg, 1, heading(hip, knee) - 90);
    };
    const auto onSeat = [&](const Svg& svg) { return placed(svg, 0, 0, 1, tilt); };

    const Svg fabric = onSeat(design("fabric") + sheet.part("shade"));
    const Svg leg = sheet.part("leg");
    const Svg outline = onThigh(farKnee, leg) + onThigh(nearKnee, leg) + onSeat(sheet.part("seat"));
    // The near thigh's fabric is laid again after the far cuff, so that the near leg covers it.
    // The fabric turns with the seat, while the legs only shape it.
    return outline + inside(fabric, outline) + onThigh(farKnee, design("cuff")) +
           inside(fabric, onThigh(nearKnee, leg)) + onThigh(nearKnee, sheet.part("seam") + design("cuff")) +
           onSeat(design("waist"));
}

Svg Figure::body() const {
    return assemble(ownPart("back"), head());
}

Svg Figure::bodyWithHead(const std::string& id) const {
    return assemble({}, prop(id) + face());
}

Svg Figure::clothes(int number) const {
    if (character_.isEgg()) return grounded(onBody(part("headgear", wear(number))));
    const Svg worn =
        shorts(catalogue_, number, pose_.tilt, pose_.nearLeg.knee - pose_.body, pose_.farLeg.knee - pose_.body);
    // This layer lies over the body, so the shorts must leave room for the near arm. It has to be
    // the same onBody(arm) as in assemble, or the gap would miss the arm.
    return grounded(behind(at(pose_.body, worn), onBody(arm(Side::Near))));
}

Svg Figure::shoes(int number) const {
    const Svg shoe = part(rig_.shoeSheet, wear(number));
    const auto on = [&](const Leg& leg) { return at(leg.ankle, shoe, rig_.shoeScale, leg.toeDown); };
    const Svg shell = character_.isEgg() ? onBody(part("common", "shell")) : "";
    // The far shoe goes behind the near leg and an egg's shell; the near shoe is in front of both
    // and stays whole.
    return grounded(behind(on(pose_.farLeg), leg(Side::Near) + shell) + on(pose_.nearLeg));
}

Svg Figure::dressed(int clothesNumber, int shoesNumber) const {
    Svg svg = body();
    // An egg's first headband is already in head() and the first shoes in assemble(), but a
    // mascot's first shorts are in neither.
    if (clothesNumber > 1 || !character_.isEgg()) svg += clothes(clothesNumber);
    if (shoesNumber > 1) svg += shoes(shoesNumber);
    return svg;
}

Svg Figure::head() const {
    Svg svg = ownPart("head") + face() + ownPart("over-face");
    if (character_.isEgg()) svg += part("headgear", wear(1));
    // The eyes come a second time because the prop is painted over the first pair.
    if (!pose_.onHead.empty()) svg += prop(pose_.onHead) + eyes();
    return svg;
}

Svg Figure::assemble(const Svg& back, const Svg& head) const {
    // Takes back part of the tilt that onBody adds: with tilt 10 and sway 5 a mascot's head turns
    // 0.6 * (2.5 - 10) = -4.5, so 5.5 remain.
    const double nod = rig_.neckGive * (pose_.sway / 2 - pose_.tilt) - pose_.rearBack / 2;
    // The near arm stays put, because the shorts are cut to fit round it.
    const auto reared = [&](const Svg& svg) { return leaning(-pose_.rearBack, svg); };
    // Keeps the head on the skewed torso: at a rearBack of 16, a neck 73 above the hips moves
    // about 21 backwards.
    const Point neck = rig_.neck + Point{rig_.neck.y * std::tan(pose_.rearBack * std::numbers::pi / 180), 0};
    const Svg front =
        reared(ownPart("torso")) + at(neck + Point{0, pose_.rearBack / 4}, head, 1, nod) + arm(Side::Near);
    // shoes(1) is added outside grounded() because it grounds itself; inside, it would be shifted
    // twice.
    return grounded(onBody(reared(back) + arm(Side::Far)) + leg(Side::Far) + leg(Side::Near) + onBody(front) +
                    at(pose_.body, prop(pose_.effect))) +
           shoes(1);
}

Svg Figure::face() const {
    return at(character_.mouth, ownOrCommonPart(fmt::format("mouth-{}", kMoodNames[static_cast<int>(pose_.mood)]))) +
           eyes();
}

Svg Figure::eyes() const {
    return at(character_.eyes, ownOrCommonPart(fmt::format("eyes-{}", kMoodNames[static_cast<int>(pose_.mood)])));
}

Svg Figure::arm(Side side) const {
    const bool near = side == Side::Near;
    const Arm& arm = near ? pose_.nearArm : pose_.farArm;
    const char* colour = near ? character_.limbColour : character_.limbShade;
    Svg hand = ownPart("hand");
    if (hand.empty()) hand = part("common", kHandNames[static_cast<int>(arm.hand)], {{kWhite, character_.hands}});
    const Svg held = arm.holds == "weapon" ? ownPart("weapon") : prop(arm.holds);
    // The far shoulder twists back with its arm, which would otherwise stay hidden behind the body.
    const Point shoulder = near ? rig_.nearShoulder : rig_.farShoulder + Point{std::min(0.0, arm.elbow.x), 0};
    // The held thing comes between limb and hand, so the hand lies over it. Only the hand turns
    // with the forearm.
    return at(shoulder, limb(rig_, {}, arm.elbow, arm.wrist, character_.armWidth, colour) + at(arm.wrist, held) +
                            at(arm.wrist, hand, character_.handScale, heading(arm.elbow, arm.wrist)));
}

Svg Figure::leg(Side side) const {
    const bool near = side == Side::Near;
    const Leg& leg = near ? pose_.nearLeg : pose_.farLeg;
    return limb(rig_, pose_.body + hipFor(rig_, leg.knee - pose_.body), leg.knee, leg.ankle, rig_.legWidth,
                near ? character_.limbColour : character_.limbShade);
}

Svg Figure::part(const std::string& sheet, const std::string& id, Swaps swaps) const {
    swaps.emplace_back("{sway}", fmt::format("{:g}", pose_.sway));
    return catalogue_.sheet("cast/" + sheet).part(id, swaps);
}

/// Nothing, if this character has no such part.
Svg Figure::ownPart(const std::string& id) const {
    const std::string sheet(character_.name);
    return catalogue_.sheet("cast/" + sheet).has(id) ? part(sheet, id) : "";
}

Svg Figure::ownOrCommonPart(const std::string& id) const {
    const Svg own = ownPart(id);
    return own.empty() ? part("common", id) : own;
}

Svg Figure::prop(std::string_view id) const {
    return id.empty() ? "" : part("props", std::string(id));
}

Svg Figure::onBody(const Svg& svg) const {
    return at(pose_.body, leaning(pose_.lean, svg), 1, pose_.tilt);
}

Svg Figure::grounded(const Svg& svg) const {
    return placed(svg, -rig_.ground().x, -rig_.ground().y);
}

}  // namespace dashlings::art::cast
