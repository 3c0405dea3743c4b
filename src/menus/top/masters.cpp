/*
 * Fetches a platform's limits and the news with one query and sorts the rows into a Masters. The
 * row of limits is read first, and without it the news is dropped too. Each news row then has to
 * match the language and be newer than the edit recorded in `seen`.
 */
#include "menus/top/masters.h"

#include <algorithm>

#include <fmt/format.h>

#include "frame/define.h"
#include "frame/util/text.h"
#include "wire/columns.h"

namespace dashlings::menus {
namespace {

// The row of limits counts towards this, which leaves room for eight of news.
constexpr int kMostRows = 9;

int platformRowId(DeviceKind device) {
    return device == DeviceKind::Android ? 2 : 1;
}

std::optional<std::string> unlessNone(std::string text) {
    if (text == "none") return std::nullopt;
    return text;
}

std::optional<Masters> readLimits(const Row& row) {
    const auto newest = row.number(columns::kData1);
    const auto overNum = row.integer(columns::kData2);
    const auto cpuScoreNum = row.integer(columns::kData3);
    // Only a column that does not read as a number fails here; a 0 is accepted.
    if (!newest || !overNum || !cpuScoreNum) return std::nullopt;

    Masters masters{.overNum = *overNum, .cpuScoreNum = *cpuScoreNum};
    if (*newest > define::version) masters.newVersion = {row.text(columns::kData7), row.text(columns::kData8)};
    return masters;
}

void addNews(Masters& masters, const Row& row, const NewsTimes& seen) {
    const std::string id = row.text(columns::kId);
    const EpochSeconds modified = row.time(columns::kModified).value_or(0);
    // An edit recorded at 100 hides the row while its time is 100, and an edit at 101 brings it
    // back.
    if (const auto shown = seen.find(id); shown != seen.end() && shown->second >= modified) return;

    masters.newsList.push_back({.title = row.text(columns::kData5),
                                .body = fmt::to_string(fmt::join(explode("<br>", row.text(columns::kData6)), "\n")),
                                .linkLabel = unlessNone(row.text(columns::kData7)),
                                .url = unlessNone(row.text(columns::kData8))});
    // With another value the news is not recorded and so shows again on the next visit.
    if (row.number(columns::kData3) == 0) masters.shownOnce[id] = modified;
}

}  // namespace

LoadOptions mastersQuery(DeviceKind device) {
    // News has data1 = 0, so a platform row with a positive version sorts to the top, where the
    // limit cannot cut it off.
    return {.condition = Condition().freeFields(fmt::format("id={} OR (data1=0 AND data2=0)", platformRowId(device))),
            .limit = kMostRows,
            .order = "data1 DESC, modified DESC"};
}

std::optional<Masters> readMasters(const std::vector<Row>& rows, DeviceKind device, Language lang,
                                   const NewsTimes& seen) {
    const auto own = std::ranges::find_if(rows, [&](const Row& row) {
        return row.text(columns::kInfo) == "masterData" && row.integer(columns::kId) == platformRowId(device);
    });
    std::optional<Masters> masters = own == rows.end() ? std::nullopt : readLimits(*own);
    if (!masters) return std::nullopt;

    const std::string_view language = lang == Language::Japanese ? "ja" : "other";
    for (const Row& row : rows) {
        if (row.text(columns::kInfo) == "news" && row.text(columns::kData4) == language) addNews(*masters, row, seen);
    }
    return masters;
}

}  // namespace dashlings::menus
