/*
 * Turns a path and a posted body into a Reply. handle settles the recommended page and unknown
 * paths itself and passes the rest to answer, which returns the text of a successful reply or
 * throws. The catch blocks turn what it throws into a MISS with a status, so the functions it
 * calls need not know about HTTP. Reads and saves share the one database_, and clock_ gives the
 * time for seeding, saving and getTime.
 */
#include "server/game_server.h"

#include <spdlog/spdlog.h>

#include "server/bad_request.h"
#include "server/loads.h"
#include "server/recommended_page.h"
#include "server/request_text.h"
#include "server/saves.h"
#include "server/seed.h"

namespace dashlings::server {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

/// The game takes any reply to a save that does not begin with "MISS" for a success.
Reply miss(int status, std::string_view reason) {
    return {status, "MISS: " + std::string(reason)};
}

}  // namespace

GameServer::GameServer(const std::filesystem::path& databaseFile, Clock clock)
    : database_(databaseFile), clock_(std::move(clock)) {
    seedIfNew(database_, clock_());
}

Reply GameServer::handle(std::string_view path, std::string_view body) {
    if (path.starts_with(kRecommendedPath)) return {kOk, std::string(recommendedPage()), "text/html; charset=utf-8"};
    if (path != kDataPath && path != kRankingPath) return miss(kNotFound, "no such page");
    try {
        return {kOk, answer(path, body)};
    } catch (const BadRequest& refusal) {
        return miss(kBadRequest, refusal.what());
    } catch (const DuplicateValue&) {
        // Still a 200, unlike the other misses: the request was well formed, and the game tells
        // the refusal by its text.
        return miss(kOk, "the name is taken");
    } catch (const std::exception& failure) {
        // The details go to the log alone; the caller gets a fixed text.
        spdlog::error("The database failed: {}", failure.what());
        return miss(kServerError, "the database failed");
    }
}

std::string GameServer::answer(std::string_view path, std::string_view body) {
    // Measured while still encoded, before any work is spent on it: 4096 bytes pass, 4097 do not.
    if (body.size() > kMaxBodyBytes) throw BadRequest("the request is too long");
    const std::string text = unescape(body);
    // A bare word without a findCase, so it must be answered before required asks for one.
    if (path == kDataPath && text == "getTime") return std::to_string(clock_());

    const Fields request(text, '&', '@');
    const std::string_view findCase = request.required("findCase");
    if (path == kRankingPath) {
        if (findCase == "ranking") return rankRows(database_, request);
    } else if (findCase == "load") {
        return loadRows(database_, request);
    } else if (findCase == "count") {
        return countRows(database_, request);
    } else if (findCase == "save") {
        saveRow(database_, request, clock_());
        return "OK";
    }
    // Also reached when a known findCase comes to the wrong path, such as "load" to the ranking
    // path.
    throw BadRequest("unknown findCase");
}

}  // namespace dashlings::server
