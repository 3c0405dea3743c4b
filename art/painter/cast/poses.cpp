/*
 * Holds the poses of both kinds as tables of numbers and hands them out by character. The run
 * tables describe one side of the body only; running() pairs each row with the one half a cycle on
 * to get whole poses, and the carrying variants start from that result and replace the arms.
 * Everything else is written out pose by pose, with attacks kept per character because they differ
 * within a kind. Body and leg points are in frame pixels but arm points start at the shoulder, so
 * moving a body carries its arms along and leaves its feet in place.
 */
#include "painter/cast/poses.h"

#include <map>

namespace dashlings::art::cast {
namespace {

using enum Mood;
using enum Hand;

/// A row of a run cycle: the body, and the near arm and leg. The far ones are half a cycle on.
struct Stride {
    // Rows three apart hold the same body, tilt, lean and sway in both cycles below, so the two
    // steps of a cycle bounce alike while the limbs swap sides.
    Point body;
    // The egg's cycle uses lean and the mascot's uses tilt, each with the other at 0.
    double tilt, lean, sway;
    Arm arm;
    Leg leg;
};
using Cycle = std::array<Stride, kRunFrames>;

// clang-format off
constexpr Cycle kEggCycle{{
    {{49, 67.5}, 0, 7, 0,   {{-11, -3}, {-11, 6}}, {{62, 101}, {74, 113}, -24}},  // reach
    {{48, 70},   0, 5, 4,   {{-6, 10},  {3, 13}},  {{53, 108}, {47, 116}, 0}},    // land
    {{50, 65},   0, 9, -4,  {{0, 13},   {9, 11}},  {{37, 108}, {25, 105}, 58}},   // push off
    {{49, 67.5}, 0, 7, 0,   {{1, 13},   {11, 9}},  {{34, 109}, {22, 103}, 84}},   // trail
    {{48, 70},   0, 5, 4,   {{-5, 10},  {1, 14}},  {{52, 108}, {38, 106}, 44}},   // swing through
    {{50, 65},   0, 9, -4,  {{-11, -5}, {-12, 3}}, {{64, 96},  {75, 106}, -34}},  // knee up
}};

// The rows go through the same phases as the egg's. A planted foot has its ankle at 201 here,
// against 116 for an egg.
constexpr Cycle kMascotCycle{{
    {{72, 123}, 8,  0, 0,  {{-25, 6},  {-30, 26}}, {{100, 158}, {116, 199}, -14}},
    {{71, 126}, 10, 0, 5,  {{-12, 21}, {8, 27}},   {{72, 166},  {64, 201},  0}},
    {{73, 118}, 6,  0, -5, {{12, 20},  {34, 10}},  {{62, 157},  {45, 190},  34}},
    {{72, 123}, 8,  0, 0,  {{16, 17},  {37, 3}},   {{54, 160},  {25, 156},  106}},
    {{71, 126}, 10, 0, 5,  {{-4, 22},  {18, 23}},  {{88, 160},  {48, 168},  72}},
    {{73, 118}, 6,  0, -5, {{-25, 0},  {-38, 16}}, {{110, 134}, {108, 173}, 8}},
}};
// clang-format on

std::array<Pose, kRunFrames> running(const Cycle& cycle) {
    std::array<Pose, kRunFrames> poses;
    for (int i = 0; i < kRunFrames; ++i) {
        const Stride& near = cycle[i];
        // With six rows, pose 0 takes its far limbs from row 3 and pose 4 from row (4 + 3) % 6 =
        // 1. The number of rows must stay even for this to be half a cycle.
        const Stride& far = cycle[(i + kRunFrames / 2) % kRunFrames];
        // Filled by position, and Pose has lean and sway after the legs, unlike Stride.
        poses[i] = {near.body, near.tilt, Keen, near.arm, far.arm, near.leg, far.leg, near.lean, near.sway};
    }
    return poses;
}

/// The game puts a held item on an egg's head.
std::array<Pose, kRunFrames> eggCarrying() {
    auto poses = running(kEggCycle);
    for (Pose& pose : poses) {
        // From the shoulders at (-23, 9) and (24, 9) the wrists reach (-33, -35) and (27, -37)
        // from the egg's middle, one on either side above it.
        pose.nearArm = {{-26, -20}, {-10, -44}, Open};
        pose.farArm = {{23, -20}, {3, -46}, Open};
    }
    return poses;
}

/// A mascot bears it on one palm, like a waiter.
std::array<Pose, kRunFrames> mascotCarrying() {
    constexpr double kPalmHeight = 133;  // keeps the palm still while the hips bounce
    auto poses = running(kMascotCycle);
    for (Pose& pose : poses) {
        // The hips' height cancels out: the wrist gets 10 at 123, 7 at 126 and 15 at 118. As the
        // shoulder is 38 above the hips, it stays at 133 - 38 = 95 from the top of the frame,
        // before the body's tilt. A negative elbow x would also make Figure::arm shift the
        // shoulder back.
        pose.farArm = {{10, 18}, {28, kPalmHeight - pose.body.y}, Open};
        pose.rearBack = 16;
        // Half the swing remains: 5 becomes -10.5 and -5 becomes -15.5.
        pose.sway = pose.sway / 2 - 13;  // ears hang down, or they would leave the frame
    }
    return poses;
}

// clang-format off
constexpr Leg kEggNearStand{{41, 106}, {36, 116}, 0};
constexpr Leg kEggFarStand{{60, 106}, {62, 116}, 0};
constexpr Arm kEggHandOnHip{{-20, 4}, {-8, 14}};

// Each pose is filled by position: body, tilt, mood, near and far arm, near and far leg, lean,
// sway, effect, onHead. What is left off the end keeps its default, and an empty {} skips the
// effect to reach onHead. The hurt stars have to be an effect, because bodyWithHead draws no
// onHead prop.
const Repertoire kEggPoses{
    .run = running(kEggCycle),
    .carry = eggCarrying(),
    .jump = {{49, 66}, 0, Thrilled, {{-10, 2}, {-13, -8}, Open}, {{11, 0}, {13, -12}, Open},
             {{38, 105}, {27, 103}, 66}, {{68, 94}, {70, 106}, 14}, -2, -4},
    .finish = {{
        {{50, 60}, -4, Joyful, {{-18, -4}, {-26, -24}, Open}, {{18, -2}, {27, -20}, Fist, "weapon"},
         {{38, 102}, {26, 100}, 70}, {{58, 104}, {58, 116}, 0}, 0, 5},
        {{48, 64}, -9, Winking, kEggHandOnHip, {{18, 6}, {27, -8}, Victory},
         {{44, 106}, {42, 116}, 0}, {{68, 100}, {82, 106}, -48}, 0, -4, "glints"},
        {{50, 66}, 6, Fierce, {{-26, 6}, {-24, -14}}, {{24, 6}, {26, -14}, Fist, "weapon"},
         {{32, 102}, {24, 116}, 0}, {{68, 102}, {70, 116}, 0}},
    }},
    .layTrap = {{
        {{44, 68}, 3, Keen, kEggHandOnHip, {{8, 10}, {16, 8}, Fist, "full-pan"}, kEggNearStand, kEggFarStand},
        {{44, 63}, -10, Thrilled, {{-14, 2}, {-22, -8}, Open}, {{10, 6}, {19, 2}, Fist, "empty-pan"},
         kEggNearStand, {{62, 100}, {70, 110}, -24}, 0, 6, "flipped-egg"},
        {{58, 68}, 8, Sly, {{-12, 4}, {-22, 8}, Open}, {{10, 8}, {17, 0}, Fist, "empty-pan"},
         {{52, 106}, {48, 116}, 0}, {{76, 98}, {80, 108}, 24}, 0, -4, "served-egg"},
    }},
    .stand = {{50, 67}, 0, Keen, kEggHandOnHip, {{14, 6}, {21, -6}, Open}, kEggNearStand, kEggFarStand},
    .inked = {{50, 68}, -6, Startled, {{-16, 6}, {-27, -2}, Open}, {{16, 6}, {26, -2}, Open},
              kEggNearStand, {{64, 102}, {72, 113}, -30}, 0, 6, {}, "ink"},
    .hurt = {{44, 88}, -12, Dizzy, {{-12, 4}, {-20, 16}, Open}, {{14, 0}, {22, -10}, Open},
             {{56, 120}, {68, 117}, -70}, {{74, 112}, {88, 112}, -60}, 0, 0, "seeing-stars"},
    .munch = {
        {{42, 67}, 3, Munching, kEggHandOnHip, {{12, 18}, {25, 14}, Fist, "rice-ball"},
         {{35, 106}, {30, 116}}, {{52, 106}, {55, 116}}},
    },
    .cheer = {{
        {{50, 69}, -4, Keen, {{-12, 10}, {-19, 8}, Fist, "pompom"}, {{14, -2}, {18, -20}, Fist, "pompom"},
         kEggNearStand, kEggFarStand, 0, 5},
        {{50, 54}, 4, Joyful, {{-16, -6}, {-20, -26}, Fist, "pompom"}, {{12, 6}, {19, 0}, Fist, "pompom"},
         {{38, 96}, {28, 98}, 56}, {{64, 92}, {64, 104}, 20}, 0, -5},
    }},
};

// An ankle at 201 leaves 19 pixels down to the ground for the foot; an egg's 116 leaves 12.
constexpr Leg kMascotNearStand{{66, 162}, {60, 201}, 0};
constexpr Leg kMascotFarStand{{96, 162}, {98, 201}, 0};
constexpr Arm kMascotHandOnHip{{-28, 8}, {-24, 24}};

// Lean is 0 throughout and has to stay so, because Figure::clothes hands only the tilt to the
// shorts and a skewed body would part from them. The hurt stars are on the head here, so head()
// repaints the eyes over them.
const Repertoire kMascotPoses{
    .run = running(kMascotCycle),
    .carry = mascotCarrying(),
    .jump = {{74, 120}, -2, Thrilled, {{-21, 12}, {-34, 0}, Open}, {{26, 8}, {44, -8}},
             {{56, 158}, {28, 176}, 70}, {{116, 128}, {108, 166}, 26}, 0, -6},
    .finish = {{
        {{80, 118}, -3, Joyful, {{-26, -6}, {-42, -32}, Open}, {{28, -4}, {44, -32}, Open},
         {{58, 154}, {30, 160}, 84}, {{92, 160}, {90, 201}, 0}, 0, 6},
        {{76, 119}, -7, Winking, {{-22, 6}, {-44, 16}, Open}, {{28, 0}, {46, -26}, Victory},
         {{66, 160}, {66, 201}, 0}, {{104, 156}, {126, 194}, -36}, 0, -4},
        {{80, 120}, 0, Fierce, {{-38, 4}, {-42, -22}}, {{38, 4}, {42, -22}},
         {{50, 158}, {44, 201}, 0}, {{110, 158}, {110, 201}, 0}},
    }},
    .layTrap = {{
        {{78, 123}, -3, Sly, kMascotHandOnHip, {{20, 14}, {40, 4}, Fist, "spare-shorts"},
         kMascotNearStand, kMascotFarStand},
        {{78, 121}, -8, Joyful, {{-24, 10}, {-42, 6}, Open}, {{30, -4}, {44, -28}, Fist, "twirled-shorts"},
         kMascotNearStand, {{110, 146}, {112, 186}, 10}, 0, 6},
        {{88, 126}, 12, Winking, {{-24, 12}, {-42, 26}, Open}, {{22, 14}, {36, -2}, Victory},
         {{84, 166}, {72, 201}, 0}, {{126, 146}, {122, 184}, 30}, 0, -5, "dropped-shorts"},
    }},
    .stand = {{80, 122}, 0, Keen, kMascotHandOnHip, {{26, 8}, {42, -12}, Open}, kMascotNearStand, kMascotFarStand},
    .inked = {{80, 126}, -7, Startled, {{-24, 12}, {-44, 0}, Open}, {{26, 14}, {48, 4}, Open},
              {{72, 164}, {58, 201}, 0}, {{106, 158}, {118, 196}, -26}, 0, 7, {}, "ink"},
    .hurt = {{64, 192}, -10, Dizzy, {{-18, 20}, {-30, 38}, Open}, {{22, 12}, {42, 6}, Open},
             {{88, 194}, {118, 203}, -72}, {{108, 170}, {140, 192}, -52}, 0, -8, {}, "seeing-stars"},
    .munch = {
        {{74, 122}, 0, Joyful, {{-18, 14}, {-12, 26}}, {{18, 20}, {31, 4}, Fist, "doughnut"},
         kMascotNearStand, kMascotFarStand, 0, -14},
        {{74, 124}, 3, Munching, {{-18, 14}, {-12, 26}}, {{16, 22}, {29, 14}, Fist, "doughnut"},
         kMascotNearStand, kMascotFarStand, 0, -10},
    },
    .cheer = {{
        {{76, 124}, -3, Keen, {{-18, 14}, {-12, 26}}, {{24, 2}, {36, -32}, Fist, "flag"},
         kMascotNearStand, kMascotFarStand, 0, 5},
        {{76, 120}, 2, Joyful, {{-20, 10}, {-26, -8}}, {{22, -14}, {30, -46}, Fist, "flag"},
         kMascotNearStand, {{110, 144}, {104, 184}, 20}, 0, -5},
    }},
};

// The near leg trails behind the body while the far one bears the weight: only the far ankles are
// at standing height, 116 and 201.
constexpr Leg kEggNearLunge{{34, 104}, {20, 105}, 44};
constexpr Leg kEggFarLunge{{68, 102}, {70, 116}, 0};
constexpr Leg kMascotNearLunge{{52, 160}, {24, 186}, 40};
constexpr Leg kMascotFarLunge{{112, 156}, {112, 201}, 0};

// Keyed by the address of the character constants, which are inline and so have one address in the
// whole program. Each entry of kCharacters needs a pose here, since addLayers draws an attack for
// all of them. Eggs lunge with lean and mascots with tilt.
const std::map<const Character*, Pose> kAttacks{
    {&kRunner, {{52, 69}, 0, Fierce, {{-16, 6}, {-8, 14}}, {{16, 0}, {31, -2}}, kEggNearLunge, kEggFarLunge, 13, 5}},
    {&kArcher, {{48, 68}, 0, Fierce, {{-16, 0}, {-24, -6}, Open}, {{16, 0}, {35, -4}, Fist, "weapon"},
                kEggNearLunge, kEggFarLunge, -3, -4}},
    {&kWizard, {{50, 67}, 0, Fierce, {{-14, 2}, {-24, -8}, Open}, {{12, 6}, {20, 2}, Fist, "weapon"},
                kEggNearLunge, kEggFarLunge, 9, 5}},
    {&kBear, {{76, 125}, 14, Fierce, {{-24, 6}, {-42, 16}}, {{28, 0}, {54, -4}, Open},
              kMascotNearLunge, kMascotFarLunge, 0, 6}},
    {&kRabbit, {{72, 125}, -4, Fierce, {{24, 22}, {54, 30}, Open}, {{20, 8}, {36, 12}, Open},
                kMascotNearLunge, kMascotFarLunge, 0, 6}},
    {&kBull, {{76, 125}, 17, Fierce, {{34, 8}, {72, -2}}, {{-28, 2}, {-36, 20}},
              kMascotNearLunge, kMascotFarLunge, 0, 8}},
};
// clang-format on

}  // namespace

// The reference stays valid until the program ends. The tables are filled during static
// initialisation, so static initialisers in other files must not rely on them.
const Repertoire& posesOf(const Character& character) {
    return character.isEgg() ? kEggPoses : kMascotPoses;
}

Pose attackOf(const Character& character) {
    // For a character without an entry, or a copy of one that has it, at() throws
    // std::out_of_range.
    return kAttacks.at(&character);
}

}  // namespace dashlings::art::cast
