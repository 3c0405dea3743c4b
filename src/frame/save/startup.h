#pragma once

#include <set>
#include <string>

namespace dashlings {

class Master;

/// What every run and every restart does before the first screen: makes the save data afresh from its files, takes
/// what they lost from the player's server row, sets the sound switches, marks the player present, and from then on
/// credits purchases that arrive unasked.
class Startup {
public:
    explicit Startup(Master& gm) : gm_(gm) {}

    void run();

private:
    void prepareSaveData();
    void refreshFromServerRow(std::set<std::string> lost);

    Master& gm_;
};

}  // namespace dashlings
