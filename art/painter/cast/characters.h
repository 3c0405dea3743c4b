#pragma once

#include <array>
#include <string_view>

#include "painter/cast/pose.h"
#include "painter/svg.h"

namespace dashlings::art::cast {

inline constexpr int kClothesCount = 8;
inline constexpr int kShoesCount = 7;

/// The skeleton that the three characters of a kind share, which is what lets them share outfits.
struct Rig {
    char letter;  ///< As in the asset paths.
    Size frame;
    Point neck;       ///< From the body to the middle of the head.
    double neckGive;  ///< How much of the body's tilt and swing the head resists, from 0 to 1.
    Point nearShoulder;
    Point farShoulder;
    double hipSpread;  ///< How far either hip can swing from the body's middle.
    double hipDrop;
    double legWidth;  ///< Inside the ink.
    double limbInk;
    double rubberiness;  ///< How much of each bone bends with the joint, from 0 to 1.
    double shoeScale;
    const char* shoeSheet;

    /// Where the figure stands.
    constexpr Point ground() const { return {frame.width / 2.0, frame.height * 1.0}; }
};

inline constexpr Rig kEggRig{.letter = 'e',
                             .frame = {100, 128},
                             .neck = {0, 0},
                             .neckGive = 0,
                             .nearShoulder = {-23, 9},
                             .farShoulder = {24, 9},
                             .hipSpread = 7,
                             .hipDrop = 28,
                             .legWidth = 3.4,
                             .limbInk = 2.4,
                             .rubberiness = 0.7,
                             .shoeScale = 1,
                             .shoeSheet = "egg_shoes"};

inline constexpr Rig kMascotRig{.letter = 'p',
                                .frame = {160, 220},
                                .neck = {3, -73},
                                .neckGive = 0.6,
                                .nearShoulder = {-13, -38},
                                .farShoulder = {15, -38},
                                .hipSpread = 10,
                                .hipDrop = 0,
                                .legWidth = 15,
                                .limbInk = 3.5,
                                .rubberiness = 0.3,
                                .shoeScale = 1.4,
                                .shoeSheet = "mascot_shoes"};

struct Character {
    std::string_view name;  ///< As in the asset paths, and that of its part sheet.
    const Rig* rig;
    const char* limbColour;
    const char* limbShade;
    const char* hands;
    double armWidth;  ///< Inside the ink.
    double handScale;
    Point eyes;  ///< From the middle of the head.
    Point mouth;

    bool isEgg() const { return rig == &kEggRig; }
};

inline constexpr Character kRunner{"egg1", &kEggRig, "#FFF6E0", "#EBD3AC", "#FFFFFF", 3.4, 1, {12, 3}, {13, 19}};
inline constexpr Character kArcher{"egg2", &kEggRig, "#F7C991", "#DB9F66", "#FFF6E0", 3.4, 0.9, {12, 3}, {13, 19}};
inline constexpr Character kWizard{"egg3", &kEggRig, "#DCEBFF", "#A9C4F2", "#FFFFFF", 3.4, 0.9, {12, 3}, {14, 22}};
inline constexpr Character kBear{"pantsu1", &kMascotRig, "#EDA55B", "#C97F3E", "#EDA55B", 11, 1.25, {11, -9}, {19, 16}};
inline constexpr Character kRabbit{"pantsu2", &kMascotRig, "#FFC2DA", "#EB91B8", "#FFFFFF", 9, 1.2, {13, -8}, {20, 17}};
inline constexpr Character kBull{"pantsu3", &kMascotRig, "#8590C8", "#626BA6", "#C3CAF0", 17, 1.55, {11, -7}, {16, 22}};

inline constexpr std::array kCharacters{&kRunner, &kArcher, &kWizard, &kBear, &kRabbit, &kBull};

}  // namespace dashlings::art::cast
