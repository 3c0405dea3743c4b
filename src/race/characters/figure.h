#pragma once

#include <string>
#include <vector>

#include "frame/save/sections.h"
#include "frame/sprite_cache.h"
#include "race/characters/data_chara.h"

namespace dashlings {

/// A character and what it wears.
struct Appearance {
    Character type = Character::Egg1;
    Equipment equ;

    CharaKind kind() const { return kindOf(type); }
    bool operator==(const Appearance&) const = default;
};

/// The size at which one frame of the kind's run is drawn.
Size figureSize(CharaKind kind);

/// A character in one pose: its body with its clothes and shoes over it, at refScale, the body centred on the group's
/// origin. The lobby, the race, the podium and the home screen all draw characters with this.
class Figure : public Group {
public:
    enum class Gait {
        Run,
        Carry,       ///< Holding an item.
        Silhouette,  ///< Not yet bought, and wearing nothing.
    };

    Figure() = default;

    /// Already running, one stride every `cycle`.
    static Figure running(const Group& parent, SpriteCache& sprites, const Appearance& look, Gait gait, Millis cycle);
    static Figure attacking(const Group& parent, const Appearance& look);
    static Figure jumping(const Group& parent, const Appearance& look);
    /// `kime` is the finish pose, 1 to 3.
    static Figure finishing(const Group& parent, const Appearance& look, int kime);

    /// Of the body alone, within the group.
    Size bodySize() const { return body_.scaledSize(); }
    /// Puts the middle of the body's bottom edge on `feet`, at the group's present scale.
    void standOn(Vec2 feet) const;
    void pause() const;

private:
    /// The file of each layer; empty for one that is not worn.
    struct Layers {
        std::string body;
        std::string clothes;
        std::string shoes;
    };

    explicit Figure(const Group& group) : Group(group) {}
    static Figure still(const Group& parent, CharaKind kind, const Layers& layers, float clothesLift);
    void dress(CharaKind kind, DisplayObject body, const DisplayObject& clothes, const DisplayObject& shoes,
               float clothesLift);

    DisplayObject body_;
    std::vector<Sprite> sprites_;
};

}  // namespace dashlings
