// The game's readers of the game server's replies. The input is a byte that says which request it answers, with 0x80
// added for a request that failed, and then the reply's text.
//
// A reply that did not come reads as a failure; a reply of rows has at least one, and one for a single row; every
// player read from one is within the bounds the game keeps, and every computer racer made from one is a record that
// the other members of a room read back as it was sent.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "check.h"
#include "frame/bounds.h"
#include "frame/db/reply.h"
#include "race/net/wire.h"
#include "race/racer_record.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

bool within(std::int64_t value, std::int64_t least, std::int64_t most) {
    return value >= least && value <= most;
}

void checkPlayer(const PlayerRow& player) {
    expect(player.id >= 1, "a player row has an id");
    expect(within(player.rate, -kMaxRating, kMaxRating), "a player's rating is within bounds");
    for (const int count : {player.point, player.buypoint, player.allscore, player.monthscore, player.dayscore,
                            player.matchpl, player.matchcp}) {
        expect(within(count, 0, kMaxCount), "a player's counts are within bounds");
    }
    expect(within(player.modified, 0, kMaxTime), "a row's time is within bounds");

    if (const auto computer = race::cpuFromRow(player)) {
        expect(race::isValid(*computer), "a computer racer made from a row is valid");
        const auto sent = race::wire::decodeRecord(
            nlohmann::json::from_msgpack(nlohmann::json::to_msgpack(race::wire::encode(*computer))));
        expect(sent == computer, "a computer racer made from a row reads back as it was sent");
    }
}

void checkRows(const NetworkEvent& reply, LoadType type) {
    const RowsReply read = readRows(reply, type);
    expect(!reply.isError || read.failed(), "a request that failed has no rows");
    expect((read.status == RowsReply::Status::Rows) == !read.rows.empty(), "a reply of rows has rows, and no other");
    expect(type == LoadType::All || read.rows.size() <= 1, "a reply of one row has one");
    for (const PlayerRow& player : read.players()) checkPlayer(player);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const NetworkEvent reply{(data[0] & 0x80) != 0, std::string(textOf(data + 1, size - 1))};
    switch (data[0] & 0x03) {
        case 0: checkRows(reply, LoadType::First); break;
        case 1: checkRows(reply, LoadType::All); break;
        case 2: {
            const SaveReply saved = readSave(reply);
            expect(!reply.isError || saved == SaveReply::Failed, "a save that failed is not taken for one that worked");
            expect(reply.isError || (saved == SaveReply::Miss) == reply.response.starts_with("MISS"),
                   "a save is refused exactly when the server says MISS");
            break;
        }
        default: {
            const auto clock = readClock(reply);
            expect(!clock || (!reply.isError && within(*clock, 0, kMaxTime)), "the server's clock is within bounds");
        }
    }
    return 0;
}
