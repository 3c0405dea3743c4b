#pragma once

#include <string_view>

namespace dashlings::art::cast {

/// In pixels of the body's run frame, from its top left corner, unless said otherwise.
struct Point {
    double x = 0;
    double y = 0;
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

enum class Mood { Keen, Fierce, Thrilled, Joyful, Winking, Dizzy, Sly, Startled, Munching };

enum class Hand { Fist, Open, Victory };

/// Measured from the shoulder.
struct Arm {
    Point elbow;
    Point wrist;
    Hand hand = Hand::Fist;
    std::string_view holds;  ///< The id of a prop, or "weapon" for the character's own.
};

struct Leg {
    Point knee;
    Point ankle;
    double toeDown = 0;  ///< Degrees.
};

/// One drawing of a figure, which faces right. Near limbs lie in front of the body, far ones behind it.
struct Pose {
    Point body;       ///< An egg's middle, a mascot's hips.
    double tilt = 0;  ///< Degrees clockwise.
    Mood mood = Mood::Keen;
    Arm nearArm;
    Arm farArm;
    Leg nearLeg;
    Leg farLeg;
    double lean = 0;          ///< Degrees forward. Unlike a tilt it keeps an egg's headgear inside its low frame.
    double sway = 0;          ///< Degrees by which ears, tails and ribbons swing.
    std::string_view effect;  ///< The id of a prop that goes on round the body.
    std::string_view onHead;  ///< The id of a prop that covers the head, but for the eyes.
    double rearBack = 0;      ///< Degrees by which a mascot leans back from what it carries.
};

}  // namespace dashlings::art::cast
