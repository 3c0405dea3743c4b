#pragma once

#include "engine/platform/native_ui.h"
#include "frame/db/request.h"
#include "race/result/result_screen.h"

namespace dashlings::race {

/// A race as it ended on this device.
struct RaceOutcome {
    Standings standings;  ///< Not yet ranked.
    int stage = 1;
    PlayerId roomMaster = 0;
    bool abort = false;  ///< Cut short because the room master was lost.
    std::optional<DayBounds> dayBounds;
};

/// Settles a race: ranks it, pays the player, changes the ratings, and writes the save data and the game server's rows.
/// It shows each of these on the result screen as it becomes known.
class Settlement {
public:
    /// `giveUp` leaves the race; it is called when the player has been told that the ratings cannot be settled.
    Settlement(Master& gm, ResultScreen& screen, RaceOutcome outcome, Callback<> giveUp);

private:
    Standing& own() { return standings_.front(); }

    void chargeStartItem();
    void keepBestTime(int stage);
    void countRace();
    void grantWinnersPoint();
    void pay();

    void settleAmongPlayers();
    void loadComputerRows(const std::vector<PlayerId>& cpuIds);
    void settleWithComputers(const std::vector<PlayerRow>& rows);
    void writeComputerRow(Standing& cpu, const PlayerRow& row);
    void writePenalties();
    int changeOwnRating();
    void writeOwnRow(Values more, Alert onFailure);

    Master& gm_;
    ResultScreen& screen_;
    Standings standings_;
    bool abort_;
    bool writesOthers_;  ///< As the room master, or as its successor.
    DayBounds dayBounds_;
    Callback<> giveUp_;
    Owner owner_;
    /// What a result that cannot be saved goes back to: the race then has paid and counted nothing.
    Sections before_;
};

}  // namespace dashlings::race
