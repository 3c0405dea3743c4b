#pragma once

// The four rankings: whom each lists, and how places are numbered.

#include <array>
#include <optional>

#include "frame/db/reply.h"
#include "frame/db/request.h"
#include "frame/game_day.h"
#include "wire/columns.h"

namespace dashlings::menus {

inline constexpr int kRankPageSize = 10;

struct Ranking {
    /// A score ranking lists those who have scored within its period.
    enum class Period { None, All, Monthly, Daily };

    const char* title;
    const char* field;
    Period period;
    int PlayerRow::*rowValue;
    int DataSection::*ownValue;
};

inline constexpr std::array<Ranking, 4> kRankings{{
    {"Rate ranking", columns::kRate, Ranking::Period::None, &PlayerRow::rate, &DataSection::rate},
    {"Score ranking", columns::kAllScore, Ranking::Period::All, &PlayerRow::allscore, &DataSection::allscore},
    {"Monthly ranking", columns::kMonthScore, Ranking::Period::Monthly, &PlayerRow::monthscore,
     &DataSection::monthscore},
    {"Daily ranking", columns::kDayScore, Ranking::Period::Daily, &PlayerRow::dayscore, &DataSection::dayscore},
}};

EpochSeconds periodStart(Ranking::Period period, const DayBounds& bounds);

/// `since` is the start of the ranking's period, if it has one.
LoadOptions pageQuery(const Ranking& ranking, std::optional<EpochSeconds> since, int offset);
RankingOptions ownRankQuery(const Ranking& ranking, std::optional<EpochSeconds> since, PlayerId id);
/// From that query's row. Nothing for a player without a score, whom the list leaves out.
std::optional<int> ownRank(const Ranking& ranking, const Row& row);

/// Numbers rows from the top down. Equal values share a rank and the next takes its own position: 1, 2, 2, 4.
class RankCounter {
public:
    int next(int value);
    int rowsCounted() const { return rows_; }

private:
    int rows_ = 0;
    int lastRank_ = 0;
    std::optional<int> lastValue_;
};

}  // namespace dashlings::menus
