/*
 * Carries out the two-tap purchase: tap judges, marks or takes the price, and keep saves the
 * result or takes it back. The caller changes the save data between the two.
 */
#include "menus/home/checkout.h"

#include "frame/images.h"

namespace dashlings::menus {

TapOutcome Checkout::tap(const Mark& mark, int price, Callback<int> afterShortage) {
    int& money = save_.data.money;
    const TapOutcome outcome = judgeTap(beData_, mark, money, price);
    if (outcome == TapOutcome::ShortOfGold) {
        const RunState& run = kit_.run;
        kit_.ui.showAlert(
            {run.pick("Gold不足", "warning"), run.pick("Goldが足りません", "You don't have enough gold.")},
            std::move(afterShortage));
        return outcome;
    }

    // Reached on a mark or a commitment; a shortage returns earlier and leaves the old mark
    // standing.
    clearMark();
    if (outcome == TapOutcome::Marked) {
        beData_ = mark;
        return outcome;
    }
    // Copied before the price is taken, so that keep can give back the gold along with whatever
    // the caller delivers.
    before_ = save_;
    if (price > 0) {
        money -= price;
        counter_.show(money);
    }
    return outcome;
}

bool Checkout::keep(std::initializer_list<Section> sections) {
    if (save_.commit(sections, before_)) return true;
    // A failed commit has restored the gold, and the counter still shows the reduced sum.
    counter_.show(save_.data.money);
    return false;
}

void Checkout::clearMark() {
    beData_.reset();
    markImage_.remove();
}

void Checkout::showBubble(const std::string& sheet, Vec2 position, const Group& parent) {
    const Sprite bubble = kit_.sprite.newAnimation(parent ? parent : markLayer_, sheet, {112, 80},
                                                   {.count = 12, .duration = 300ms, .loops = 1});
    bubble.play();
    // tap has already removed the former mark's picture through clearMark.
    markImage_ = bubble.setScale(refScale).setPosition(position);
    kit_.se.play("sound/buyq.wav");
}

void Checkout::showOk(Vec2 position) {
    markImage_ = newArtwork(markLayer_, "image/menu/lvupok.png", position);
    kit_.se.click();
}

}  // namespace dashlings::menus
