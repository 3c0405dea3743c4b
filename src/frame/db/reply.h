#pragma once

// What the game server answers, checked. Nothing else in the game reads a reply's text.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/http.h"
#include "frame/bounds.h"
#include "frame/db/request.h"
#include "frame/game_day.h"
#include "frame/save/sections.h"

namespace dashlings {

/// One row of a table. A reader gives nothing for a field that is missing, of another kind or out of range.
class Row {
public:
    using Fields = std::map<std::string, std::string, std::less<>>;

    explicit Row(Fields fields) : fields_(std::move(fields)) {}

    /// "" when missing.
    std::string text(std::string_view field) const;
    /// Finite.
    std::optional<double> number(std::string_view field) const;
    std::optional<int> integer(std::string_view field, int least = 0, int most = kMaxCount) const;
    std::optional<int> rating(std::string_view field) const { return integer(field, -kMaxRating, kMaxRating); }
    std::optional<EpochSeconds> time(std::string_view field) const;

private:
    Fields fields_;
};

/// A row of `players`: a person or a computer racer.
struct PlayerRow {
    PlayerId id = 0;
    std::string name;
    int rate = 0;
    int point = 0;     ///< Gold.
    int buypoint = 0;  ///< Gold bought, in all.
    int allscore = 0;
    int monthscore = 0;
    int dayscore = 0;
    int matchpl = 0;
    int matchcp = 0;
    std::string data;  ///< A computer racer's description.
    EpochSeconds modified = 0;

    /// Nothing without an id and a rating, or when a number does not read. One that is missing or empty is 0.
    static std::optional<PlayerRow> from(const Row& row);

    /// A score saved before its period began has lapsed.
    int dayScoreWithin(const DayBounds& bounds) const { return modified < bounds.day ? 0 : dayscore; }
    int monthScoreWithin(const DayBounds& bounds) const { return modified < bounds.month ? 0 : monthscore; }
};

/// The answer to a load or a ranking request.
struct RowsReply {
    enum class Status {
        Failed,  ///< No reply, or one that makes no sense.
        NoData,
        Rows,  ///< At least one.
    };

    Status status = Status::Failed;
    std::vector<Row> rows;

    bool failed() const { return status == Status::Failed; }
    /// The rows that read as players.
    std::vector<PlayerRow> players() const;
    /// The first row, if there is one and it reads as a player.
    std::optional<PlayerRow> player() const;
};

enum class SaveReply {
    Failed,
    Miss,  ///< Refused, as a name that is taken is.
    Saved,
};

RowsReply readRows(const NetworkEvent& event, LoadType type);
SaveReply readSave(const NetworkEvent& event);
std::optional<EpochSeconds> readClock(const NetworkEvent& event);

}  // namespace dashlings
