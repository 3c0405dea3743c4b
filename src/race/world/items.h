#pragma once

#include "engine/random.h"
#include "race/world/hud.h"
#include "race/world/item_effects.h"

namespace dashlings::race {

/// Drawing, holding and using items, for the local racer and computer racers.
class Items {
public:
    Items(Random& random, const RaceClock& clock, Field& field, ItemEffects& effects, RaceButtons& buttons,
          EventOutlet& room);

    /// The one chosen in the lobby, or else any.
    void giveStartItem(Item chosen);
    /// The racer has touched a cube. What it held is replaced.
    void getItem(Racer& racer);
    /// Nothing happens, and the item stays held, while the racer cannot use it.
    void useItem(Racer& racer);

    /// Once a frame: the aim of a held ink wanders from racer to racer, the local one included.
    void moveInkCursor();
    /// The index of the racer that the local racer's ink is aimed at.
    std::optional<int> inkTarget() const;

private:
    void hold(Item item);

    Random& random_;
    const RaceClock& clock_;
    Field& field_;
    ItemEffects& effects_;
    RaceButtons& buttons_;
    EventOutlet& room_;
    Millis lastItemTime_{};
    double targetCount_ = 0;
};

}  // namespace dashlings::race
