/*
 * Prints a stage's placement records as tab-separated lines and, on request, draws the same course
 * to a PNG. The parsed stage number and optional file name go to show, which looks up the layout,
 * lists it and then passes it to drawCourse. Failures travel as exceptions to main, which reports
 * them on standard error and exits with 1.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "course_picture.h"
#include "courses/layout.h"

namespace dashlings {
namespace {

std::string_view nameOf(PlacementKind kind) {
    switch (kind) {
        case PlacementKind::Block: return "block";
        case PlacementKind::JumpGround: return "jump-ground";
        case PlacementKind::JumpSensor: return "jump-sensor";
        case PlacementKind::Wall: return "wall";
        case PlacementKind::Water: return "water";
        case PlacementKind::Pickup: return "pickup";
        case PlacementKind::Obstacle: return "obstacle";
        case PlacementKind::MovingPickup: return "moving-pickup";
        case PlacementKind::MovingObstacle: return "moving-obstacle";
        case PlacementKind::Koi: return "koi";
    }
    return {};
}

void print(const std::vector<PlacementRecord>& records) {
    for (const PlacementRecord& record : records) {
        // A record without a piece gets "-", so the line keeps its four columns.
        fmt::print("{}\t{}\t{}\t{}\n", nameOf(record.kind), record.piece ? nameOf(*record.piece) : "-", record.point.x,
                   record.point.y);
    }
}

void show(int stage, const std::string& picture) {
    const auto layout = layoutOf(stage);
    if (!layout) throw std::runtime_error(fmt::format("stage {} has no course", stage));
    print(layout->behindRoad);
    print(layout->beforeRoad);
    if (picture.empty()) return;
    // The Linux /proc link resolves to the running binary, so assets are looked up beside it
    // whatever the working directory. The listing is already printed by now, even if drawing
    // fails.
    const auto assets = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    drawCourse(*mapOf(stage), *layout, assets, picture);
}

}  // namespace
}  // namespace dashlings

int main(int argc, char** argv) {
    int stage = 0;
    std::string picture;
    CLI::App app("Lists a course's placement records in build order: kind, piece, x and y, separated by tabs.");
    app.add_option("STAGE", stage, "1, 2, 3, 6, 7, 8, 11, 12 or 13")->required();
    app.add_option("--picture", picture, "Also draw the whole course, with its outlines, as a PNG")->type_name("FILE");
    // Returns from main on bad arguments or --help, before show can run.
    CLI11_PARSE(app, argc, argv);

    try {
        dashlings::show(stage, picture);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dashlings-course: {}\n", error.what());
        return 1;
    }
}
