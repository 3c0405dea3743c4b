/*
 * Hands out items, aims the ink and turns a held item into an effect and a message. Everything the
 * local racer gains or loses goes through hold, which keeps the figure, the button and the ink
 * cursor in step with haveItem. Computer racers have no such display, so their item is set
 * directly.
 */
#include "race/world/items.h"

#include <algorithm>

namespace dashlings::race {
namespace {

constexpr Millis kPauseBetweenDraws = 1000ms;
constexpr int kLongestComputerWaitMs = 5000;
constexpr double kCursorStep = 0.03;

}  // namespace

Items::Items(Random& random, const RaceClock& clock, Field& field, ItemEffects& effects, RaceButtons& buttons,
             EventOutlet& room)
    : random_(random), clock_(clock), field_(field), effects_(effects), buttons_(buttons), room_(room) {}

void Items::giveStartItem(Item chosen) {
    lastItemTime_ = clock_.now();
    hold(chosen == Item::None ? anyItem(random_.roll(kItemDie)) : chosen);
}

void Items::getItem(Racer& racer) {
    const auto draw = [&] { return itemForPosition(random_.roll(kItemDie), racer.rankTmp, field_.size()); };
    if (!racer.isLocal()) {
        racer.haveItem = draw();
        // Gives a computer racer's item a random time from now, with 5000 ms as the bound of the
        // roll.
        racer.itemTiming = clock_.now() + Millis(random_.roll(kLongestComputerWaitMs));
    } else if (clock_.now() - lastItemTime_ >= kPauseBetweenDraws) {
        lastItemTime_ = clock_.now();
        hold(draw());
    }
}

void Items::hold(Item item) {
    Racer& local = field_.local();
    local.haveItem = item;
    const auto icon = item == Item::None ? std::nullopt : std::optional(iconOf(item, local.record.look.kind()));
    local.figure.carry(icon);
    buttons_.showItem(icon);
    // The ink cursor starts on the racer in the lead.
    targetCount_ = std::ranges::min_element(field_, {}, &Racer::rankTmp)->index;
}

void Items::useItem(Racer& racer) {
    const Item item = racer.haveItem;
    if (item == Item::None || !clock_.isRunning() || racer.isHeld()) return;
    // A trap is laid on the ground, so in the air the item is kept.
    if (item == Item::Trap && racer.isAirborne()) return;

    event::UseItem use{.id = racer.record.id, .item = item, .position = racer.position()};
    if (item == Item::Ink) {
        // The local target exists because haveItem is still Ink here; the item must not be cleared
        // before this.
        use.target = field_[racer.isLocal() ? *inkTarget() : random_.between(0, field_.size() - 1)].record.id;
    }
    effects_.start(racer, use);
    room_.raise(use);
    racer.haveItem = Item::None;
    if (racer.isLocal()) hold(Item::None);
}

void Items::moveInkCursor() {
    targetCount_ += kCursorStep;
    // Wraps round to the first racer. inkTarget cuts off the fraction, so 1.97 still aims at index
    // 1.
    if (targetCount_ >= field_.size()) targetCount_ = 0;
}

std::optional<int> Items::inkTarget() const {
    return field_.local().haveItem == Item::Ink ? std::optional(static_cast<int>(targetCount_)) : std::nullopt;
}

}  // namespace dashlings::race
