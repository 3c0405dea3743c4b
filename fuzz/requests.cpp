// The game server's whole answer to requests, on a database in memory. The input is one or more requests, separated by
// NUL bytes: each the path, a line break, and the body as it is posted.
//
// Whatever arrives gets a reply: never a failure of the server's own, every refusal a "MISS: " with its reason, and
// every reply of rows JSON that the game can read.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "check.h"
#include "server/game/game_server.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;
using nlohmann::json;

constexpr std::int64_t kNow = 1'800'000'000;
constexpr int kRequestsPerDatabase = 100'000;

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A row as the game reads it: an object whose values are texts.
bool isRow(const json& row) {
    return row.is_object() &&
           std::ranges::all_of(row.items(), [](const auto& field) { return field.value().is_string(); });
}

void checkReply(std::string_view path, const server::Reply& reply) {
    const auto detail = [&] { return std::to_string(reply.status) + ' ' + reply.text; };
    expect(reply.status != 500, "a request never finds the server at fault", detail);
    expect(reply.status == 200 || reply.text.starts_with("MISS: "), "every refusal is a MISS with its reason", detail);
    if (reply.text.starts_with("MISS")) {
        expect(reply.text.starts_with("MISS: ") && reply.text.size() > 6, "a MISS says why", detail);
        return;
    }
    if (path.starts_with("/main/recapp/")) return;
    const std::string_view text = reply.text;
    if (text == "OK" || text == "NoData" || isDigits(text)) return;

    const json rows = json::parse(text, nullptr, false);
    expect(!rows.is_discarded(), "a reply of rows is JSON", detail);
    const bool reads = isRow(rows) || (rows.is_array() && !rows.empty() && std::ranges::all_of(rows, isRow));
    expect(reads, "a reply of rows is a row or a list of them, of texts", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made afresh now and then, or the players that the inputs register would fill the memory of a long run.
    static std::optional<server::GameServer> gameServer;
    static int answered = 0;
    if (answered++ % kRequestsPerDatabase == 0) gameServer.emplace(":memory:", [] { return kNow; });

    std::string_view rest = textOf(data, size);
    while (!rest.empty()) {
        std::string_view body = takeUntil(rest, '\0');
        const std::string_view path = takeUntil(body, '\n');
        checkReply(path, gameServer->handle(path, body));
    }
    return 0;
}
