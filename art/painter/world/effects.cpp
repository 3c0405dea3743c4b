/*
 * Adds the item and charge effects to the catalogue, making the second frame of an animation by
 * turning, scaling or recolouring the same part.
 */
#include "painter/world/race_pictures.h"

namespace dashlings::art {

void addEffects(Catalogue& catalogue) {
    const PartSheet& effects = catalogue.sheet("world/effects");
    catalogue.add("image/item/4.png", {140, 140}, placed(effects.part("wingIcon"), 70, 70));
    catalogue.add("image/item/hane.png", {256, 136}, placed(effects.part("wings"), 128, 68));

    // Fills the part's `{colour}` placeholder, so one drawing serves both frames of the shock.
    const auto shock = [&](const char* colour) { return effects.part("shock", {{"{colour}", colour}}); };
    catalogue.addFrames("image/item/trd.png", {128, 128},
                        {placed(shock(kGold), 64, 64), placed(mirrored(shock("#B4F0FF")), 64, 64, 1, 30)});

    // The first frame is the same charge at 0.65 of its size, turned by 45 degrees.
    const Svg charge = effects.part("charge");
    catalogue.addFrames("image/eff/beam_ss.png", {32, 32}, {placed(charge, 16, 16, 0.65, 45), placed(charge, 16, 16)});
}

}  // namespace dashlings::art
