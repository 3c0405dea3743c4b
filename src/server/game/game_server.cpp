/*
 * Turns a path and a posted body into a reply, in two stages. A `Request` first reads the body
 * without touching the database and notes whether it is quick, a save or a registration; a refusal
 * met there is kept, not thrown. `handle` then runs `answer`, which throws the kept refusal or
 * goes to the database, and turns what was thrown into a status and a "MISS" text.
 */
#include "server/game/game_server.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "server/game/bad_request.h"
#include "server/game/computer_racers.h"
#include "server/game/condition.h"
#include "server/game/loads.h"
#include "server/game/recommended_page.h"
#include "server/game/request_text.h"
#include "server/game/saves.h"
#include "server/game/seed.h"
#include "wire/columns.h"

namespace dashlings::server {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

constexpr char kClockRequest[] = "getTime";
constexpr std::chrono::milliseconds kSavePatience{1000};

/// The game takes any reply to a save that does not begin with "MISS" for a success.
Reply miss(int status, std::string_view reason) {
    return {status, "MISS: " + std::string(reason)};
}

}  // namespace

GameServer::GameServer(const std::filesystem::path& databaseFile, Clock clock, std::chrono::milliseconds budget)
    : connections_(databaseFile), clock_(std::move(clock)), budget_(budget) {
    // No other thread can have this object yet, so the writer needs no guard here.
    seedIfNew(connections_.unguardedWriter(), clock_());
}

Request::Request(std::string_view path, std::string_view body) : path_(path) {
    if (path != kDataPath && path != kRankingPath) return;
    try {
        if (body.size() > kMaxBodyBytes) throw BadRequest("the request is too long");
        text_ = unescape(body);
        // Leaves `fields_` empty, by which `answer` knows a request for the clock.
        if (path == kDataPath && text_ == kClockRequest) return;
        const Fields& fields = fields_.emplace(text_, '&', '@');
        quick_ = false;
        if (path != kDataPath) return;
        if (fields.required("findCase") == "save") {
            save_ = true;
            registration_ = fields.optional("table") == tables::kPlayers && asksForNewRow(fields.optional("key"));
        }
        // Saves, counts and unknown cases stop here, still marked slow; `answer` refuses the
        // unknown ones.
        if (fields.required("findCase") != "load") return;
        const Table& table = tableNamed(fields.required("table"));
        const Condition condition = parseCondition(table, fields.optional("key"));
        const bool byId = std::ranges::any_of(condition.required, [](const Comparison& comparison) {
            return comparison.column->name == columns::kId && comparison.operation == "=";
        });
        // One equality on the id among the required comparisons is enough: `id=7` is quick, `id>7`
        // is not.
        quick_ = byId && !ratingSeekingOpponents(condition);
    } catch (const BadRequest& refusal) {
        refusal_ = refusal.what();
        // A refusal needs no database, even when it came after `quick_` was cleared.
        quick_ = true;
    }
}

Deadline Request::deadline(std::chrono::steady_clock::time_point arrived, std::chrono::milliseconds budget) const {
    // With a budget of 250 ms a load has 250 ms and a save 1000; with 3000 ms both have 3000.
    return arrived + (save_ ? std::max(budget, kSavePatience) : budget);
}

Reply GameServer::handle(std::string_view path, std::string_view body) {
    return handle(path, body, std::chrono::steady_clock::now() + budget_);
}

Reply GameServer::handle(std::string_view path, std::string_view body, Deadline deadline) {
    return handle(Request(path, body), deadline);
}

Reply GameServer::handle(const Request& request, Deadline deadline) {
    const std::string_view path = request.path_;
    if (path.starts_with(kRecommendedPath)) return {kOk, std::string(recommendedPage()), "text/html; charset=utf-8"};
    if (path != kDataPath && path != kRankingPath) return miss(kNotFound, "no such page");
    try {
        return {kOk, answer(request, deadline)};
    } catch (const BadRequest& refusal) {
        return miss(kBadRequest, refusal.what());
    } catch (const OverBudget&) {
        return miss(kBadRequest, "the request would take too long");
    } catch (const DuplicateValue&) {
        // The status is 200 all the same: the game learns of the failure from the text.
        return miss(kOk, "the name is taken");
    } catch (const std::exception& failure) {
        spdlog::error("The database failed: {}", failure.what());
        return miss(kServerError, "the database failed");
    }
}

std::string GameServer::answer(const Request& request, Deadline deadline) {
    // Must come first: a body refused for its length has no `fields_` either, and would be
    // answered with the time.
    if (request.refusal_) throw BadRequest(*request.refusal_);
    if (!request.fields_) return std::to_string(clock_());
    // Refusals and the clock are dealt with above, so they are answered however late they are.
    if (std::chrono::steady_clock::now() >= deadline) throw OverBudget("waited too long for a thread");

    const Fields& fields = *request.fields_;
    const std::string_view findCase = fields.required("findCase");
    if (request.path_ == kRankingPath) {
        if (findCase == "ranking") return rankRows(*connections_.reader(deadline), fields);
    } else if (findCase == "load") {
        return loadRows(connections_, deadline, fields);
    } else if (findCase == "count") {
        return countRows(*connections_.reader(deadline), fields);
    } else if (findCase == "save") {
        const std::int64_t now = clock_();
        connections_.write(deadline, [&](Database& database) { saveRow(database, fields, now); });
        return "OK";
    }
    // Also reached from the ranking path by any findCase but "ranking", so a load or save sent
    // there is refused.
    throw BadRequest("unknown findCase");
}

}  // namespace dashlings::server
