#pragma once

#include "painter/cast/characters.h"
#include "painter/catalogue.h"

namespace dashlings::art::cast {

/// A character in a pose, as the layers that the game stacks. Each has its origin on the ground below the figure.
class Figure {
public:
    Figure(Catalogue& catalogue, const Character& character, const Pose& pose)
        : catalogue_(catalogue), character_(character), rig_(*character.rig), pose_(pose) {}

    /// In the first shoes and, if an egg, the first headband: the game has no layers for those.
    Svg body() const;
    Svg clothes(int number) const;
    Svg shoes(int number) const;

    /// All three layers at once. An egg is about 125 pixels tall, a mascot 215.
    Svg dressed(int clothesNumber = 1, int shoesNumber = 1) const;

    /// The head alone, about its middle.
    Svg head() const;

    /// Draws the prop `id` in place of the character's own head, and leaves off what else tells it from its kin.
    Svg bodyWithHead(const std::string& id) const;

private:
    enum class Side { Near, Far };

    Svg assemble(const Svg& back, const Svg& head) const;
    Svg face() const;
    Svg eyes() const;
    Svg arm(Side side) const;
    Svg leg(Side side) const;

    Svg part(const std::string& sheet, const std::string& id, Swaps swaps = {}) const;
    Svg ownPart(const std::string& id) const;
    Svg ownOrCommonPart(const std::string& id) const;
    Svg prop(std::string_view id) const;

    Svg onBody(const Svg& svg) const;
    Svg grounded(const Svg& svg) const;

    Catalogue& catalogue_;
    const Character& character_;
    const Rig& rig_;
    Pose pose_;
};

/// A mascot's shorts about the hips, with each knee measured from there too. By default they lie flat.
Svg shorts(Catalogue& catalogue, int number, double tilt = 0, Point nearKnee = {-30, 48}, Point farKnee = {30, 48});

}  // namespace dashlings::art::cast
