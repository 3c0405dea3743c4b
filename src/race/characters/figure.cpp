/*
 * Composes a character from a body, clothes and shoes. Each pose turns an Appearance into three
 * file names, where an empty name means that the layer is not drawn, and opens a new group under
 * the parent. Running figures are made of looping sprites that are kept for pausing, the other
 * poses of plain images. Both ways end in dress, which lines the outfit up with the bottom edge of
 * the body.
 */
#include "race/characters/figure.h"

#include <fmt/core.h>

#include "frame/define.h"

namespace dashlings {
namespace {

constexpr int kRunFrames = 6;
/// From the bottom of the body's picture up to the bottom of the clothes' picture.
constexpr float kClothesLift = 31.44f;

/// How the artwork of a kind is cut and layered. Frame sizes are in pixels.
struct Rig {
    Size bodyFrame;
    Size clothesFrame;
    Size shoesFrame;
    float outfitScale;
    float finishClothesLift;
};

// The two kinds have outfit artwork of different resolution, hence an outfit scale for each; the
// body is at refScale in both.
const Rig& rigOf(CharaKind kind) {
    static constexpr Rig kEgg{{100, 128}, {100, 34}, {100, 45}, refScale, 30.5f};
    static constexpr Rig kPantsu{{160, 220}, {128, 80}, {128, 80}, refScale2, 40};
    return kind == CharaKind::Egg ? kEgg : kPantsu;
}

std::string bodyFile(const Appearance& look, std::string_view picture) {
    return fmt::format("image/player/{}/{}.png", nameOf(look.type), picture);
}

/// An egg's first clothes are part of its body.
std::string clothesFile(const Appearance& look, std::string_view picture) {
    if (look.kind() == CharaKind::Egg && look.equ.clothes == 1) return {};
    return fmt::format("image/player/cloth{}{}/{}.png", letterOf(look.kind()), look.equ.clothes, picture);
}

/// So are everyone's first shoes.
std::string shoesFile(const Appearance& look, std::string_view picture) {
    if (look.equ.shoes == 1) return {};
    return fmt::format("image/player/shoes{}{}/{}.png", letterOf(look.kind()), look.equ.shoes, picture);
}

/// A picture that is drawn for each character, not once for its kind.
std::string own(const Appearance& look, std::string_view picture) {
    // The result goes in as the `picture` of clothesFile or shoesFile and so becomes a subfolder:
    // clothes 3 on a Pantsu give image/player/clothp3/, then the character's name, then /run.png.
    return fmt::format("{}/{}", nameOf(look.type), picture);
}

/// Only clothes that the raised arms would disturb have a sheet for carrying.
std::string carryingClothes(const Appearance& look) {
    const int clothes = look.equ.clothes;
    // These three have one carrying sheet for all eggs, so the name is left out of the path.
    if (look.kind() == CharaKind::Egg && (clothes == 2 || clothes == 6 || clothes == 7)) return "run2";
    return own(look, look.type == Character::Pantsu1 ? "run2" : "run");
}

}  // namespace

Size figureSize(CharaKind kind) {
    // Must use the same scale as dress gives the body, or layouts based on this size would not
    // match the figure.
    return rigOf(kind).bodyFrame * refScale;
}

Figure Figure::running(const Group& parent, SpriteCache& sprites, const Appearance& look, Gait gait, Millis cycle) {
    Layers layers{bodyFile(look, "run"), clothesFile(look, own(look, "run")), shoesFile(look, "run")};
    // Only the body and the clothes change for carrying; the shoes are taken over from the running
    // layers.
    if (gait == Gait::Carry) layers = {bodyFile(look, "run2"), clothesFile(look, carryingClothes(look)), layers.shoes};
    if (gait == Gait::Silhouette) layers = {bodyFile(look, "mada")};

    Figure figure(parent.newGroup());
    const auto animate = [&](const std::string& file, Size frame) -> DisplayObject {
        if (file.empty()) return {};
        const Sprite sprite = sprites.newAnimation(figure, file, frame, {.count = kRunFrames, .duration = cycle});
        sprite.play();
        return figure.sprites_.emplace_back(sprite);
    };
    const Rig& rig = rigOf(look.kind());
    // Body and clothes get statements of their own because C++ does not fix the order in which
    // arguments are evaluated, and the layers have to be created from the bottom up.
    const DisplayObject body = animate(layers.body, rig.bodyFrame);
    const DisplayObject clothes = animate(layers.clothes, rig.clothesFrame);
    figure.dress(look.kind(), body, clothes, animate(layers.shoes, rig.shoesFrame), kClothesLift);
    return figure;
}

Figure Figure::attacking(const Group& parent, const Appearance& look) {
    const std::string picture = own(look, "attack");
    return still(parent, look.kind(), {bodyFile(look, "attack"), clothesFile(look, picture), shoesFile(look, picture)},
                 kClothesLift);
}

Figure Figure::jumping(const Group& parent, const Appearance& look) {
    const std::string picture = own(look, "jump");
    // Eggs share one jumping picture per pair of shoes; a Pantsu has its own.
    const std::string shoes = shoesFile(look, look.kind() == CharaKind::Egg ? "jump" : picture);
    return still(parent, look.kind(), {bodyFile(look, "jump"), clothesFile(look, picture), shoes}, kClothesLift);
}

Figure Figure::finishing(const Group& parent, const Appearance& look, int kime) {
    // Finish poses are drawn once per kind, so no layer but the body has the character's name in
    // its path.
    const std::string picture = fmt::format("kime{}", kime);
    return still(parent, look.kind(), {bodyFile(look, picture), clothesFile(look, picture), shoesFile(look, picture)},
                 rigOf(look.kind()).finishClothesLift);
}

Figure Figure::still(const Group& parent, CharaKind kind, const Layers& layers, float clothesLift) {
    Figure figure(parent.newGroup());
    const auto show = [&](const std::string& file) { return file.empty() ? DisplayObject() : figure.newImage(file); };
    const DisplayObject body = show(layers.body);
    const DisplayObject clothes = show(layers.clothes);
    figure.dress(kind, body, clothes, show(layers.shoes), clothesLift);
    return figure;
}

void Figure::dress(CharaKind kind, DisplayObject body, const DisplayObject& clothes, const DisplayObject& shoes,
                   float clothesLift) {
    body_ = std::move(body);
    // The body must be scaled before its bounds are read, since the outfit is placed from the
    // scaled bottom edge. Y grows downwards, so subtracting the lift raises the clothes.
    const float bottom = body_.setScale(refScale).bounds().bottom;
    clothes.setAnchor(anchor::kBottom).setScale(rigOf(kind).outfitScale).setY(bottom - clothesLift);
    shoes.setAnchor(anchor::kBottom).setScale(rigOf(kind).outfitScale).setY(bottom);
}

void Figure::standOn(Vec2 feet) const {
    // The group's origin is the body's centre, so it goes half a body above the feet: a body 50
    // high with feet at y 200 puts it at 175, or at 150 if the group's scale is 2. Call it again
    // after a change of scale.
    setPosition(feet - Vec2{0, bodySize().height * scale().y / 2});
}

void Figure::pause() const {
    // Empty for the still poses, where this does nothing.
    for (const Sprite& sprite : sprites_) sprite.pause();
}

}  // namespace dashlings
