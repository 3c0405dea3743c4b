/*
 * Works on a closed outline given by its corners: rounds it, writes it as path data and tells
 * where it lies. `rounded` returns a new contour and leaves this one as it is. The questions about
 * position all rest on `crossingsAt`, which finds where a vertical line cuts the edges. Loops over
 * edges run past the last corner, so they rely on `corner` wrapping round.
 */
#include "painter/world/contour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace dashlings::art {
namespace {

constexpr int kCurveSteps = 6;

double distance(Spot a, Spot b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

Spot between(Spot a, Spot b, double share) {
    return {std::lerp(a.x, b.x, share), std::lerp(a.y, b.y, share)};
}

// The two spots must differ, or this divides by zero. A length beyond `to` overshoots it.
Spot towards(Spot from, Spot to, double length) {
    return between(from, to, length / distance(from, to));
}

std::string step(char command, Spot to) {
    return fmt::format("{}{:.1f} {:.1f}", command, to.x, to.y);
}

}  // namespace

Contour Contour::rounded(double leeway, const std::function<bool(Spot)>& staysSharp) const {
    std::vector<Spot> spots;
    for (size_t i = 0; i < corners_.size(); ++i) {
        const Spot before = corner(i + corners_.size() - 1), here = corner(i), after = corner(i + 1);
        if (staysSharp(here)) {
            spots.push_back(here);
            // This is how far the curve strays from its corner when it starts and ends 1 away; it
            // grows in step with that reach. At a right angle it is about 0.354, so a leeway of 2
            // gives a reach of about 5.66.
            continue;
        }
        // A quadratic curve passes half way between its corner and the middle of its ends.
        const double stray = distance(here, between(towards(here, before, 1), towards(here, after, 1), 0.5)) / 2;
        // On a straight line the stray is 0; the floor avoids dividing by it, and the caps below
        // then set the reach.
        const double reach = leeway / std::max(stray, 1e-6);
        // Less than half of the edge, so the curves of two neighbouring corners never meet.
        const Spot start = towards(here, before, std::min(reach, 0.48 * distance(here, before)));
        const Spot end = towards(here, after, std::min(reach, 0.48 * distance(here, after)));
        for (int n = 0; n <= kCurveSteps; ++n) {
            const double t = static_cast<double>(n) / kCurveSteps;
            // Blending two blends gives the quadratic curve: t = 0 is `start`, t = 1 is `end`, and
            // `here` only pulls.
            spots.push_back(between(between(start, here, t), between(here, end, t), t));
        }
    }
    return Contour(spots);
}

std::string Contour::path() const {
    std::string data;
    for (const Spot spot : corners_) data += step(data.empty() ? 'M' : 'L', spot);
    return data + 'z';
}

// Draws only the wanted edges, each unbroken run as one open line. With five corners and edges 4,
// 0 and 1 wanted, `first` becomes 2 and the walk meets the three in a row. If all are wanted, the
// run comes back to where it began.
std::string Contour::path(const EdgeTest& wanted) const {
    // Set out from a gap, so that no run is cut in two.
    size_t first = 0;
    while (first < corners_.size() && wanted(corner(first), corner(first + 1))) ++first;

    std::string data;
    bool inRun = false;
    for (size_t i = first; i < first + corners_.size(); ++i) {
        const bool take = wanted(corner(i), corner(i + 1));
        if (take && !inRun) data += step('M', corner(i));
        if (take) data += step('L', corner(i + 1));
        inRun = take;
    }
    return data;
}

std::optional<double> Contour::topAt(double x) const {
    const auto crossings = crossingsAt(x);
    if (crossings.empty()) return std::nullopt;
    // In SVG y grows downwards, so the top is the smallest value.
    return std::ranges::min(crossings);
}

std::optional<double> Contour::bottomAt(double x) const {
    const auto crossings = crossingsAt(x);
    if (crossings.empty()) return std::nullopt;
    return std::ranges::max(crossings);
}

// Six spots stand for the box: its four corners and the middles of its top and bottom.
bool Contour::holds(Spot centre, double halfWidth, double halfHeight) const {
    for (const double dx : {-halfWidth, 0.0, halfWidth}) {
        for (const double dy : {-halfHeight, halfHeight}) {
            if (!holds({centre.x + dx, centre.y + dy})) return false;
        }
    }
    return true;
}

std::vector<double> Contour::crossingsAt(double x) const {
    std::vector<double> crossings;
    for (size_t i = 0; i < corners_.size(); ++i) {
        const Spot a = corner(i), b = corner(i + 1);
        // An end that lies exactly on x counts as left of it, so a line through a corner between
        // edges 0 to 5 and 5 to 10 is counted once. Vertical edges never pass the test, which also
        // keeps the divisor from being 0.
        if ((a.x <= x) != (b.x <= x)) crossings.push_back(between(a, b, (x - a.x) / (b.x - a.x)).y);
    }
    return crossings;
}

bool Contour::holds(Spot spot) const {
    // A spot is inside if an odd number of edges lies above it. In a square from y = 0 to 10, y =
    // 5 has one above and y = 12 has two.
    return std::ranges::count_if(crossingsAt(spot.x), [&](double y) { return y < spot.y; }) % 2 == 1;
}

}  // namespace dashlings::art
