#pragma once

#include <array>

#include "courses/layout.h"

/// The nine layouts, and the words they are written in. Points are top left corners unless anchors say otherwise.
namespace dashlings::layouts {

Layout stage1();
Layout stage2();
Layout stage3();
Layout stage6();
Layout stage7();
Layout stage8();
Layout stage11();
Layout stage12();
Layout stage13();

/// One course: the stage it is raced on, and how it is laid out. Its map follows from the stage (mapOf).
struct CourseEntry {
    int stage;
    Layout (*layout)();
};

/// Every course, in stage order. This is the table to add a course to; the save data lists the same stage numbers in
/// frame/stages.h, which cannot see this far, and the build stops until the two agree.
inline constexpr std::array kCourses{
    CourseEntry{1, stage1},   CourseEntry{2, stage2},   CourseEntry{3, stage3},
    CourseEntry{6, stage6},   CourseEntry{7, stage7},   CourseEntry{8, stage8},
    CourseEntry{11, stage11}, CourseEntry{12, stage12}, CourseEntry{13, stage13},
};

inline constexpr Anchors kCentred{Anchor::Centre, Anchor::Centre};

/// The top edge of every pond, and of a koi at the height of its leap.
inline constexpr float kPondTop = 1664;

constexpr PlacementRecord block(Piece piece, float x, float y) {
    return {PlacementKind::Block, piece, {x, y}};
}

constexpr PlacementRecord jumpGround(float x, float y) {
    return {PlacementKind::JumpGround, Piece::Hot, {x, y}};
}

constexpr PlacementRecord jumpSensor(float x, float y) {
    return {PlacementKind::JumpSensor, std::nullopt, {x, y}};
}

constexpr PlacementRecord wall(float centreX, float centreY) {
    return {PlacementKind::Wall, std::nullopt, {centreX, centreY}, kCentred};
}

constexpr PlacementRecord water(float x) {
    return {PlacementKind::Water, std::nullopt, {x, kPondTop}};
}

constexpr PlacementRecord pickup(float x, float y, Anchors anchors = {}) {
    return {PlacementKind::Pickup, std::nullopt, {x, y}, anchors};
}

constexpr PlacementRecord obstacle(Piece piece, float x, float y, Anchors anchors = {}) {
    return {PlacementKind::Obstacle, piece, {x, y}, anchors};
}

constexpr Motion sideways(float travel, float seconds) {
    return {.kind = MoveKind::Sideways, .travel = travel, .period = seconds};
}

constexpr Motion upAndDown(float travel, float seconds) {
    return {.kind = MoveKind::UpAndDown, .travel = travel, .period = seconds};
}

constexpr Motion popUp(float firstDelay, float interval) {
    return {.kind = MoveKind::PopUp, .firstDelay = firstDelay, .interval = interval};
}

constexpr PlacementRecord movingPickup(float x, float y, Motion motion) {
    return {PlacementKind::MovingPickup, std::nullopt, {x, y}, {}, motion};
}

constexpr PlacementRecord movingObstacle(float x, float bottom, Motion motion, int typeNum) {
    return {PlacementKind::MovingObstacle, Piece::Block2, {x, bottom}, {.y = Anchor::BottomEdge}, motion, typeNum};
}

constexpr PlacementRecord koi(float x, Motion motion, int typeNum) {
    return {PlacementKind::Koi, std::nullopt, {x, kPondTop}, {}, motion, typeNum};
}

}  // namespace dashlings::layouts
