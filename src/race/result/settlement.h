#pragma once

#include "engine/platform/native_ui.h"
#include "frame/db/game_server.h"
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
    /// Each is called once the player has closed the alert that explains it.
    struct Exits {
        Callback<> giveUp;   ///< Leaves the race: the ratings cannot be settled.
        Callback<> toTitle;  ///< The player's own row could not be written.
    };

    /// Ranks the race. The winner's entry point is given through `lasting`, which outlives the screen.
    Settlement(const Kit& kit, SaveData& save, GameServer& db, const Owner& lasting, ResultScreen& screen,
               RaceOutcome outcome, Exits exits);

    /// Pays, counts and rates the race, saves it and writes the rows, once. What is known at once is shown at once;
    /// with computer racers, the ratings come with their rows.
    void settle();

private:
    Standing& own() { return standings_.front(); }

    /// Saves the sections, or takes them back to `before` and tells the player, once for the whole result.
    bool keep(std::initializer_list<Section> sections, const Sections& before);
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
    void writeOwnRow(Values more);

    const Kit kit_;
    SaveData& save_;
    GameServer& db_;
    const Owner& lasting_;
    ResultScreen& screen_;
    Standings standings_;
    int stage_;
    bool abort_;
    bool writesOthers_;  ///< As the room master, or as its successor.
    DayBounds dayBounds_;
    Exits exits_;
    Owner owner_;
    /// What a result that cannot be saved goes back to: the race then has paid and counted nothing.
    Sections before_;
    bool settled_ = false;
    bool toldUnkept_ = false;
};

}  // namespace dashlings::race
