/*
 * Draws the layers that the game stacks for a player, as sheets for each action. addLayers walks
 * the characters and sets up a Layer for each body, garment and pair of shoes; the Layer fetches
 * the poses, lets its Draw render a Figure in each, and places the result in its Window of the
 * action's staging. For a given action, body, clothes and shoes start from the same pose and the
 * same ground point, which is what makes the separate pictures line up.
 */
#include "painter/cast/layers.h"

#include <functional>
#include <span>

#include <fmt/format.h>

#include "painter/cast/figure.h"
#include "painter/cast/poses.h"
#include "painter/cast/stencil.h"

namespace dashlings::art::cast {
namespace {

/// Where the game shows a layer. Its picture is centred on the body's.
struct Window {
    Size size;
    double lift = 0;   ///< From the bottom of the body's picture to the bottom of this one, in the body's pixels.
    // At 1.25 a picture of 128 by 80 covers 160 by 100 of the body's pixels.
    double scale = 1;  ///< Of this picture's pixels against the body's.
};

struct Staging {
    Window body;
    Window clothes;
    Window shoes;
    double zoom = 1;  ///< How large the figure is drawn.
};

struct Stagings {
    Staging run;
    Staging attack;
    Staging podium;
};

constexpr double kClothesLift = 62.88;
constexpr double kMascotWearScale = 1.25;

/// The podium lifts a mascot's shorts higher than its hips are in the race, so everyone stands a little taller there.
constexpr double kPodiumZoom = 1.15;

constexpr Stagings kEggStagings{
    .run = {{kEggRig.frame}, {{100, 34}, kClothesLift}, {{100, 45}}},
    .attack = {{{140, 128}}, {{140, 34}, kClothesLift}, {{140, 45}}},
    .podium = {{{180, 168}}, {{180, 80}, 61}, {{180, 70}}, kPodiumZoom},
};

// Each width times its scale gives the width of the body's picture: 128 * 1.25 = 160, 160 * 1.25 =
// 200 and 176 * 1.25 = 220.
constexpr Stagings kMascotStagings{
    .run = {{kMascotRig.frame}, {{128, 80}, kClothesLift, kMascotWearScale}, {{128, 80}, 0, kMascotWearScale}},
    .attack = {{{200, 220}}, {{160, 80}, kClothesLift, kMascotWearScale}, {{160, 80}, 0, kMascotWearScale}},
    .podium = {{{220, 264}}, {{176, 80}, 80, kMascotWearScale}, {{176, 96}, 0, kMascotWearScale}, kPodiumZoom},
};

constexpr const char* kSilhouetteColour = "#241A38";

/// One layer of one character, such as the bear's third shorts.
class Layer {
public:
    using Draw = std::function<Svg(const Figure&)>;

    // The window is a pointer to member, so one Layer finds its own window in whichever staging an
    // action uses. The catalogue and character are kept by reference and must outlive the Layer.
    Layer(Catalogue& catalogue, const Character& character, std::string folder, Window Staging::*window, Draw draw)
        : catalogue_(catalogue),
          character_(character),
          folder_(std::move(folder)),
          window_(window),
          draw_(std::move(draw)) {}

    void addRun(const std::string& name) const { add(name, stagings().run, poses().run); }
    void addCarry(const std::string& name) const { add(name, stagings().run, poses().carry); }
    // The temporary array lives until the call ends, which is enough because add() is done with
    // the span when it returns.
    void addJump(const std::string& name) const { add(name, stagings().run, std::array{poses().jump}); }
    void addAttack(const std::string& name) const { add(name, stagings().attack, std::array{attackOf(character_)}); }

    void addFinishes() const {
        int number = 0;
        for (const Pose& pose : poses().finish)
            add(fmt::format("kime{}", ++number), stagings().podium, std::array{pose});
    }

private:
    const Repertoire& poses() const { return posesOf(character_); }
    const Stagings& stagings() const { return character_.isEgg() ? kEggStagings : kMascotStagings; }

    void add(const std::string& name, const Staging& staging, std::span<const Pose> poses) const {
        const auto& [size, lift, scale] = staging.*window_;
        std::vector<Svg> frames;
        for (const Pose& pose : poses) {
            // Puts the ground on the picture's bottom edge, or below it by the lift. For a
            // mascot's running shorts 62.88 / 1.25 is about 50.3, so the ground is at 80 + 50.3 =
            // 130.3 and the figure is drawn at 1 / 1.25 = 0.8. On the podium that becomes 1.15 /
            // 1.25 = 0.92.
            frames.push_back(placed(draw_(Figure(catalogue_, character_, pose)), size.width / 2.0,
                                    size.height + lift / scale, staging.zoom / scale));
        }
        catalogue_.addFrames(fmt::format("image/player/{}/{}.png", folder_, name), size, frames);
    }

    Catalogue& catalogue_;
    const Character& character_;
    std::string folder_;
    Window Staging::*window_;
    Draw draw_;
};

/// Pictures that a whole kind shares are drawn on its first character.
bool standsForItsKind(const Character& character) {
    // Compares addresses, so it must be given the shared constants themselves and not a copy of a
    // Character.
    return &character == &kRunner || &character == &kBear;
}

void addBody(Catalogue& catalogue, const Character& character) {
    const std::string folder(character.name);
    const Layer body(catalogue, character, folder, &Staging::body, &Figure::body);
    body.addRun("run");
    body.addCarry("run2");
    body.addJump("jump");
    body.addAttack("attack");
    body.addFinishes();

    // Taken from dressed() and not body(), so that a mascot's outline includes its first shorts.
    const auto shadow = [](const Figure& figure) { return silhouette(figure.dressed(), kSilhouetteColour); };
    Layer(catalogue, character, folder, &Staging::body, shadow).addRun("mada");
}

void addClothes(Catalogue& catalogue, const Character& character, int number) {
    const Layer clothes(catalogue, character, fmt::format("cloth{}{}", character.rig->letter, number),
                        &Staging::clothes, [number](const Figure& figure) { return figure.clothes(number); });
    const std::string own = fmt::format("{}/", character.name);
    clothes.addRun(own + "run");
    clothes.addJump(own + "jump");
    clothes.addAttack(own + "attack");
    if (!standsForItsKind(character)) return;

    clothes.addFinishes();
    // The game asks for a carrying sheet of these alone.
    if (!character.isEgg()) clothes.addCarry(own + "run2");
    if (character.isEgg() && (number == 2 || number == 6 || number == 7)) clothes.addCarry("run2");
}

void addShoes(Catalogue& catalogue, const Character& character, int number) {
    const Layer shoes(catalogue, character, fmt::format("shoes{}{}", character.rig->letter, number), &Staging::shoes,
                      [number](const Figure& figure) { return figure.shoes(number); });
    const std::string own = fmt::format("{}/", character.name);
    // Attack poses differ within a kind, so each character needs its own sheet, whereas the run
    // and finish poses are shared.
    shoes.addAttack(own + "attack");
    if (!character.isEgg()) shoes.addJump(own + "jump");
    if (!standsForItsKind(character)) return;

    shoes.addRun("run");
    shoes.addFinishes();
    if (character.isEgg()) shoes.addJump("jump");
}

}  // namespace

void addLayers(Catalogue& catalogue) {
    for (const Character* character : kCharacters) {
        addBody(catalogue, *character);
        // Eggs start at 2 because their first headband is part of the body, as the first shoes are
        // for everyone; a mascot's first shorts are a layer of their own.
        for (int n = character->isEgg() ? 2 : 1; n <= kClothesCount; ++n) addClothes(catalogue, *character, n);
        for (int n = 2; n <= kShoesCount; ++n) addShoes(catalogue, *character, n);
    }
}

}  // namespace dashlings::art::cast
