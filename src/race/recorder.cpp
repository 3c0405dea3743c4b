/*
 * Keeps a running list of the player's jumps and attacks, each with its x, in the save data's
 * `cpu` section. The constructor starts that section afresh, and `note` relies on it when it
 * appends.
 */
#include "race/recorder.h"

namespace dashlings::race {

Recorder::Recorder(SaveData& save, const RacerRecord& player) : save_(save), player_(player.id) {
    save_.cpu = CpuSection{.type = nameOf(player.look.type), .equ = player.look.equ, .lv = player.lv};
}

void Recorder::note(const RaceEvent& event, float x) {
    const auto add = [&](PlayerId id, CpuSection::Action action) {
        if (id == player_) save_.cpu->data.push_back({x, action});
    };
    std::visit(Overloaded{[&](const event::Jump& jump) { add(jump.racer.id, CpuSection::Action::Jump); },
                          [&](const event::Attack& attack) { add(attack.id, CpuSection::Action::Attack); },
                          [&](const event::Finish& finish) {
                              // A race the player does not finish is not saved from here.
                              if (finish.id == player_) save_.save(Section::Cpu);
                          },
                          [](const auto&) {}},
               event);
}

}  // namespace dashlings::race
