#include "server/game/game_server.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "server/game/bad_request.h"
#include "server/game/condition.h"
#include "server/game/loads.h"
#include "server/game/recommended_page.h"
#include "server/game/request_text.h"
#include "server/game/saves.h"
#include "server/game/seed.h"

namespace dashlings::server {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

constexpr char kClockRequest[] = "getTime";

/// The game takes any reply to a save that does not begin with "MISS" for a success.
Reply miss(int status, std::string_view reason) {
    return {status, "MISS: " + std::string(reason)};
}

}  // namespace

GameServer::GameServer(const std::filesystem::path& databaseFile, Clock clock, std::chrono::milliseconds budget)
    : connections_(databaseFile), clock_(std::move(clock)), budget_(budget) {
    seedIfNew(connections_.unguardedWriter(), clock_());
}

bool GameServer::isQuick(std::string_view path, std::string_view body) {
    if (path != kDataPath) return path != kRankingPath;
    if (body == kClockRequest || body.size() > kMaxBodyBytes) return true;
    try {
        const std::string text = unescape(body);
        const Fields request(text, '&', '@');
        if (request.required("findCase") != "load") return false;
        const Table& table = tableNamed(request.required("table"));
        const Condition condition = parseCondition(table, request.optional("key"));
        return std::ranges::any_of(condition.required, [](const Comparison& comparison) {
            return comparison.column->name == "id" && comparison.operation == "=";
        });
    } catch (const BadRequest&) {
        return true;
    }
}

Reply GameServer::handle(std::string_view path, std::string_view body) {
    return handle(path, body, std::chrono::steady_clock::now() + budget_);
}

Reply GameServer::handle(std::string_view path, std::string_view body, Deadline deadline) {
    if (path.starts_with(kRecommendedPath)) return {kOk, std::string(recommendedPage()), "text/html; charset=utf-8"};
    if (path != kDataPath && path != kRankingPath) return miss(kNotFound, "no such page");
    try {
        return {kOk, answer(path, body, deadline)};
    } catch (const BadRequest& refusal) {
        return miss(kBadRequest, refusal.what());
    } catch (const OverBudget&) {
        return miss(kBadRequest, "the request would take too long");
    } catch (const DuplicateValue&) {
        return miss(kOk, "the name is taken");
    } catch (const std::exception& failure) {
        spdlog::error("The database failed: {}", failure.what());
        return miss(kServerError, "the database failed");
    }
}

std::string GameServer::answer(std::string_view path, std::string_view body, Deadline deadline) {
    if (body.size() > kMaxBodyBytes) throw BadRequest("the request is too long");
    const std::string text = unescape(body);
    if (path == kDataPath && text == kClockRequest) return std::to_string(clock_());
    if (std::chrono::steady_clock::now() >= deadline) throw OverBudget("waited too long for a thread");

    const Fields request(text, '&', '@');
    const std::string_view findCase = request.required("findCase");
    if (path == kRankingPath) {
        if (findCase == "ranking") return rankRows(*connections_.reader(deadline), request);
    } else if (findCase == "load") {
        return loadRows(connections_, deadline, request);
    } else if (findCase == "count") {
        return countRows(*connections_.reader(deadline), request);
    } else if (findCase == "save") {
        saveRow(*connections_.writer(deadline), request, clock_());
        return "OK";
    }
    throw BadRequest("unknown findCase");
}

}  // namespace dashlings::server
