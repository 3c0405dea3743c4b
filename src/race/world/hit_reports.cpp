#include "race/world/hit_reports.h"

namespace dashlings::race {

void HitReports::hit(const Racer& attacker, const Racer& victim, Item item) {
    if (!victim.decidedHere) return;
    const LogEntry entry{clock_.raceTime(), attacker.record.name, victim.record.name,
                         iconOf(item, attacker.record.look.kind())};
    log_.add(entry);
    // Every device sees a computer racer run into a trap by itself, but must be told of a player.
    if (item == Item::Trap && victim.isLocal()) {
        room_.raise(event::TrapHit{victim.record.id, entry});
    } else {
        room_.raise(event::HitItem{entry});
    }
}

void HitReports::miss(const Racer& target) {
    log_.add({clock_.raceTime(), "MISS", target.record.name, ItemIcon::Ink});
}

}  // namespace dashlings::race
