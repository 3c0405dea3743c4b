/*
 * Poses the cast and lays out its item, shop, progress, loading and ranking pictures, while
 * addLayers adds the layers of the players themselves. addCast drives the helpers, which pose a
 * Figure or take a piece from a part sheet, shift it inside a picture of fixed size and file it
 * under a path. They share the Catalogue, both as the source of part sheets and as the place for
 * finished pictures. A whole figure has its origin on the ground and other pieces near their
 * middle, so each helper has to move the right origin to the right spot.
 */
#include <span>

#include <fmt/format.h>

#include "painter/cast/figure.h"
#include "painter/cast/layers.h"
#include "painter/cast/poses.h"
#include "painter/families.h"
#include "painter/palette.h"

namespace dashlings::art::cast {
namespace {

constexpr Size kShopItem{120, 120};
constexpr Size kItemIcon{140, 140};
constexpr Size kProgressFace{96, 96};
constexpr Size kLaidTrap{96, 56};
constexpr Size kThrownShorts{68, 54};
constexpr Size kRankingFrame{128, 256};

/// Room on every side of the run frame for props and flailing limbs.
constexpr int kMishapMargin = 48;

/// The tiles of the shop grow richer with the price.
constexpr std::array kTileColours{"#E6E0EC", "#CFE9FA", "#CFE9FA", "#BDEFD0",
                                  "#BDEFD0", "#D9C6FF", "#D9C6FF", "#FFE27A"};
// Counted back from the last number: with 8 clothes, 7 and 8 get the luxury piece; with 7 shoes, 6
// and 7 do.
constexpr int kLuxuryCount = 2;

// Moves the drawing's own origin to the middle of the picture, so `svg` must be drawn round (0, 0)
// to come out centred.
void addCentred(Catalogue& catalogue, const std::string& path, Size size, const Svg& svg, double scale = 1) {
    catalogue.add(path, size, placed(svg, size.width / 2.0, size.height / 2.0, scale));
}

Svg prop(Catalogue& catalogue, const std::string& id, const Swaps& swaps = {}) {
    return catalogue.sheet("cast/props").part(id, swaps);
}

/// A picture that the game centres on a racer while it hides the racer's own layers.
void addStandIn(Catalogue& catalogue, const std::string& name, const Rig& rig, const Svg& figure) {
    // The figure goes down by half a run frame, which brings the middle of that frame to the
    // middle of the picture. An egg's 100 by 128 grows to 196 by 224 and its ground lies at 112 +
    // 64 = 176, 48 above the bottom edge.
    addCentred(catalogue, fmt::format("image/item/{}.png", name),
               {rig.frame.width + 2 * kMishapMargin, rig.frame.height + 2 * kMishapMargin},
               placed(figure, 0, rig.frame.height / 2.0));
}

void addMishaps(Catalogue& catalogue) {
    for (const Character* character : kCharacters) {
        const auto add = [&](const std::string& name, const Pose& pose) {
            addStandIn(catalogue, name, *character->rig, Figure(catalogue, *character, pose).dressed());
        };
        const Repertoire& poses = posesOf(*character);
        add(fmt::format("tako_{}", character->name), poses.inked);
        int step = 0;
        for (const Pose& pose : poses.layTrap) add(fmt::format("trap/{}_{}", character->name, ++step), pose);
        // Mascots get one picture each, numbered by the last character of the name: pantsu2 gives
        // damagep2.
        if (!character->isEgg()) add(fmt::format("damagep{}", character->name.back()), poses.hurt);
    }
    // One picture serves all three eggs, so it has lost its hat along with the top of its shell.
    addStandIn(catalogue, "damagee", kEggRig,
               Figure(catalogue, kArcher, posesOf(kArcher).hurt).bodyWithHead("cracked-head"));
}

void addTraps(Catalogue& catalogue) {
    addCentred(catalogue, "image/item/trap/trape.png", kLaidTrap, prop(catalogue, "fried-egg"));
    addCentred(catalogue, "image/item/trap/trapp.png", kLaidTrap, prop(catalogue, "heap-of-shorts"));
    addCentred(catalogue, "image/item/e.png", kItemIcon, placed(prop(catalogue, "fried-egg"), 0, 0, 1, -14), 1.5);
    addCentred(catalogue, "image/item/p.png", kItemIcon, placed(prop(catalogue, "hung-shorts"), 0, 0, 1, -10), 2);
}

void addShopItem(Catalogue& catalogue, std::string_view kind, int number, int count, const Svg& goods) {
    // The last number takes the last colour even if the set is shorter than the table: shoe 7 of 7
    // gets #FFE27A and not the seventh entry, while shoe 6 gets the sixth. For the other numbers
    // at() throws past the end of the table.
    const char* colour = number == count ? kTileColours.back() : kTileColours.at(number - 1);
    addCentred(catalogue, fmt::format("image/shop/{}/{}.png", kind, number), kShopItem,
               prop(catalogue, "tile", {{"#CFE9FA", colour}}) + goods +
                   (number > count - kLuxuryCount ? prop(catalogue, "luxury") : ""));
}

void addClothesIcons(Catalogue& catalogue, int number) {
    const Svg dummy = group(fmt::format(R"(fill="{}")", kCream), catalogue.sheet("cast/common").part("shell")) +
                      placed(catalogue.sheet("cast/common").part("eyes-munching"), 6, 6);
    // Figure would fill in {sway} from its pose, but this asks the sheet directly and so has to
    // supply the value itself.
    const Svg headgear = catalogue.sheet("cast/headgear").part(fmt::format("wear{}", number), {{"{sway}", "0"}});
    addShopItem(catalogue, "egg", number, kClothesCount, placed(dummy + headgear, 1, 6, 1.08));

    // Without knees given, the shorts lie flat. The one drawing then serves three pictures at
    // different scales.
    const Svg pair = placed(shorts(catalogue, number), 0, -2);
    addShopItem(catalogue, "pantsu", number, kClothesCount, placed(pair, 0, -2, 1.36));
    addCentred(catalogue, fmt::format("image/eff/pantsu{}.png", number), kThrownShorts, pair, 0.85);
    addCentred(catalogue, fmt::format("image/ui/place/p{}.png", number), kProgressFace, pair, 1.2);
}

void addShoeIcons(Catalogue& catalogue, const Rig& rig) {
    const PartSheet& sheet = catalogue.sheet(fmt::format("cast/{}", rig.shoeSheet));
    for (int number = 1; number <= kShoesCount; ++number) {
        const Svg shoe = sheet.part(fmt::format("wear{}", number));
        // A pair is the same shoe twice; the lower, slightly larger one is drawn last and lies on
        // top where they overlap.
        addShopItem(catalogue, fmt::format("{}shoes", rig.letter), number, kShoesCount,
                    placed(shoe, 3, -15, 1.9, -10) + placed(shoe, -11, 11, 2.1, -4));
    }
}

void addEggFaces(Catalogue& catalogue) {
    for (const Character* egg : {&kRunner, &kArcher, &kWizard}) {
        // The shift of 13 is scaled by 0.92 as well, so the head ends about 12 pixels below the
        // middle.
        addCentred(catalogue, fmt::format("image/ui/place/{}.png", egg->name), kProgressFace,
                   placed(Figure(catalogue, *egg, posesOf(*egg).stand).head(), 0, 13), 0.92);
    }
}

void addAnimation(Catalogue& catalogue, const std::string& path, Size frame, double scale, const Character& character,
                  std::span<const Pose> poses, int clothes, int shoes) {
    std::vector<Svg> frames;
    for (const Pose& pose : poses) {
        // The ground point goes to the middle of the bottom edge, so the figure stands there at
        // any scale.
        frames.push_back(
            placed(Figure(catalogue, character, pose).dressed(clothes, shoes), frame.width / 2.0, frame.height, scale));
    }
    catalogue.addFrames(path, frame, frames);
}

void addCameos(Catalogue& catalogue) {
    const Repertoire& egg = posesOf(kRunner);
    const Repertoire& mascot = posesOf(kBear);
    // Half scale fits because these frames are half a run frame: 50 by 64 of 100 by 128, and below
    // 80 by 110 of 160 by 220.
    addAnimation(catalogue, "image/ui/loadegg.png", {50, 64}, 0.5, kRunner, egg.run, 2, 2);
    addAnimation(catalogue, "image/ui/loadpantsu.png", {80, 110}, 0.5, kBear, mascot.run, 2, 2);
    addAnimation(catalogue, "image/ranking/egg_mgmg.png", kRankingFrame, 1, kRunner, egg.munch, 2, 2);
    addAnimation(catalogue, "image/ranking/pantsu_mgmg.png", kRankingFrame, 0.95, kBear, mascot.munch, 3, 4);
    addAnimation(catalogue, "image/ranking/egg_ss.png", kRankingFrame, 1, kArcher, egg.cheer, 5, 3);
    addAnimation(catalogue, "image/ranking/pantsu_ss.png", kRankingFrame, 0.95, kBull, mascot.cheer, 8, 2);
}

}  // namespace
}  // namespace dashlings::art::cast

namespace dashlings::art {

void addCast(Catalogue& catalogue) {
    using namespace cast;
    addLayers(catalogue);
    addMishaps(catalogue);
    addTraps(catalogue);
    // One number covers headgear and shorts together, whereas shoes need a call for each rig,
    // which names its own sheet.
    for (int number = 1; number <= kClothesCount; ++number) addClothesIcons(catalogue, number);
    addShoeIcons(catalogue, kEggRig);
    addShoeIcons(catalogue, kMascotRig);
    addEggFaces(catalogue);
    addCameos(catalogue);
}

}  // namespace dashlings::art
