// The title's reading of the game server's table `masters`: the platform's limits, a newer version, and the news.
// The input is a byte (1 for iOS rather than Android, 2 for Japanese, 4 for a player who has seen news row 5), then
// the reply's text.
//
// Each page comes from a news row in the player's language that the player has not seen in that edit, in the
// order of the rows, with its body's "<br>" as line breaks and nothing else changed, and "none" as no link. A page
// that is to be shown once is not shown again, and what is stored as seen is only of rows in the player's language.

#include <cstdint>
#include <set>
#include <string>

#include "check.h"
#include "frame/db/reply.h"
#include "menus/top/masters.h"
#include "wire/columns.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

std::string withBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != text.npos; at += 4) text.replace(at, 1, "<br>");
    return text;
}

bool isUnseen(const Row& row, const menus::NewsTimes& seen) {
    const auto shown = seen.find(row.text(columns::kId));
    return shown == seen.end() || shown->second < row.time(columns::kModified).value_or(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const DeviceKind device = data[0] & 1 ? DeviceKind::Ios : DeviceKind::Android;
    const Language lang = data[0] & 2 ? Language::Japanese : Language::Other;
    const std::string language = lang == Language::Japanese ? "ja" : "other";
    menus::NewsTimes seen;
    if (data[0] & 4) seen["5"] = 1'799'000'000;

    const RowsReply reply = readRows({false, std::string(textOf(data + 1, size - 1))}, LoadType::All);
    const auto masters = menus::readMasters(reply.rows, device, lang, seen);
    if (!masters) return 0;

    std::size_t page = 0;
    std::set<std::string> ids;
    bool idsUnique = true;
    for (const Row& row : reply.rows) {
        if (row.text(columns::kInfo) != "news" || row.text(columns::kData4) != language) continue;
        idsUnique &= ids.insert(row.text(columns::kId)).second;
        if (!isUnseen(row, seen)) continue;
        expect(page < masters->newsList.size(), "every news row not yet seen is a page");
        const menus::NewsPage& news = masters->newsList[page++];
        expect(news.title == row.text(columns::kData5), "a page has its row's title");
        const std::string body = row.text(columns::kData6);
        expect(news.body.find("<br>") == news.body.npos, "a body's <br> are line breaks");
        expect(body.find('\n') != body.npos || withBreaks(news.body) == body,
               "a body is its row's, but for the breaks");
        expect(news.linkLabel ==
                   (row.text(columns::kData7) == "none" ? std::nullopt : std::optional(row.text(columns::kData7))),
               "a link's label is its row's, and \"none\" is none");
        expect(
            news.url == (row.text(columns::kData8) == "none" ? std::nullopt : std::optional(row.text(columns::kData8))),
            "a link is its row's, and \"none\" is none");
    }
    expect(page == masters->newsList.size(), "every page is of a news row not yet seen");
    for (const auto& [id, time] : masters->shownOnce) {
        expect(ids.contains(id), "only rows in the player's language are stored as seen");
    }

    if (!idsUnique) return 0;
    menus::NewsTimes seenNow = seen;
    for (const auto& [id, time] : masters->shownOnce) seenNow[id] = time;
    const auto again = menus::readMasters(reply.rows, device, lang, seenNow);
    expect(again && again->newsList.size() == masters->newsList.size() - masters->shownOnce.size() &&
               again->shownOnce.empty(),
           "a page that is to be shown once is not shown again");
    return 0;
}
