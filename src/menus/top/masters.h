#pragma once

// The game server's table `masters`: one row of limits for each platform, and the news.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "frame/db/reply.h"
#include "frame/db/request.h"
#include "frame/run_state.h"

namespace dashlings::menus {

struct NewsPage {
    std::string title;
    std::string body;
    std::optional<std::string> linkLabel;
    std::optional<std::string> url;
};

struct NewVersion {
    std::string label;
    std::string url;
};

/// By the id of a news row, the time of an edit.
using NewsTimes = std::map<std::string, EpochSeconds>;

struct Masters {
    int overNum = 0;
    int cpuScoreNum = 0;
    std::optional<NewVersion> newVersion;
    std::vector<NewsPage> newsList;
    NewsTimes shownOnce;  ///< The edits in `newsList` that are not to be shown again.
};

LoadOptions mastersQuery(DeviceKind device);

/// Leaves out news in the other language and edits that are in `seen`. Nothing when the device's row is missing or does
/// not read.
std::optional<Masters> readMasters(const std::vector<Row>& rows, DeviceKind device, Language lang,
                                   const NewsTimes& seen);

}  // namespace dashlings::menus
