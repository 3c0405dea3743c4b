#pragma once

#include "frame/save/save_data.h"
#include "race/net/race_events.h"

namespace dashlings::race {

/// Notes where the player jumps and attacks, and saves that at the goal. See cpuRecording.
class Recorder {
public:
    Recorder(SaveData& save, const RacerRecord& player);

    /// For every event that this device raises, with the local racer's x at that moment.
    void note(const RaceEvent& event, float x);

private:
    SaveData& save_;
    PlayerId player_;
};

}  // namespace dashlings::race
