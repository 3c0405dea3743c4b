#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dashlings::art {

/// In pixels of a picture, from its top left corner.
struct Spot {
    double x = 0;
    double y = 0;
};

/// A closed line, clockwise on screen.
class Contour {
public:
    using EdgeTest = std::function<bool(Spot from, Spot to)>;

    explicit Contour(std::vector<Spot> corners) : corners_(std::move(corners)) {}

    /// The contour with its corners turned into curves that stray no further than `leeway` from them.
    Contour rounded(double leeway, const std::function<bool(Spot)>& staysSharp) const;

    /// SVG path data of the whole.
    std::string path() const;

    /// SVG path data of the edges that pass the test, an unbroken line for each run of them.
    std::string path(const EdgeTest& wanted) const;

    /// Where a plumb line at `x` first meets the contour.
    std::optional<double> topAt(double x) const;

    /// Where it last does.
    std::optional<double> bottomAt(double x) const;

    /// Whether the whole box about `centre` lies inside.
    bool holds(Spot centre, double halfWidth, double halfHeight) const;

private:
    Spot corner(size_t index) const { return corners_[index % corners_.size()]; }
    std::vector<double> crossingsAt(double x) const;
    bool holds(Spot spot) const;

    std::vector<Spot> corners_;
};

}  // namespace dashlings::art
