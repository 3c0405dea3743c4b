/*
 * Sends requests to the game's server and hands each caller a typed result. Loads, saves, rankings
 * and the clock go through send, which posts the text, logs the reply in brief and passes the
 * event to a reader that turns it into rows, a save result or a time. addDBdata chains a load and
 * a save: the new totals are worked out here from the loaded row, and the server is sent totals,
 * not differences. Replies come after the call has returned, so callbacks hold copies of what they
 * need.
 */
#include "frame/db/game_server.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "wire/addresses.h"
#include "wire/columns.h"

namespace dashlings {
namespace {

/// A list of rows can run to many kilobytes.
constexpr std::size_t kLoggedReply = 200;

std::string brief(std::string_view reply) {
    // A reply of 1500 bytes is logged as its first 200 bytes followed by "... (1500 bytes)".
    return reply.size() <= kLoggedReply ? std::string(reply)
                                        : fmt::format("{}... ({} bytes)", reply.substr(0, kLoggedReply), reply.size());
}

int keyValue(const Keys& keys, std::string_view name) {
    const auto key = std::ranges::find(keys, name, &KeyField::name);
    // A key that is absent and a key without a value both give 0, so callers that need a real
    // number test for more than 0.
    return key == keys.end() ? 0 : key->value.value_or(0);
}

}  // namespace

GameServer::GameServer(Engine& engine, std::string address)
    : engine_(engine), address_(std::move(address)), owner_(engine) {}

void GameServer::loadDB(Table table, LoadType type, const LoadOptions& options, RowsCallback onReply) {
    // The type travels with the callback because a single row and a list have different shapes in
    // the reply.
    send(getServerURL(), loadRequest(table, type, options),
         [type, onReply = std::move(onReply)](const NetworkEvent& event) { onReply(readRows(event, type)); });
}

void GameServer::saveDB(Table table, const Keys& keys, const Values& values, SaveCallback onReply, AutoTime autoTime) {
    send(getServerURL(), saveRequest(table, keys, values, autoTime),
         [onReply = std::move(onReply)](const NetworkEvent& event) { onReply(readSave(event)); });
}

void GameServer::getDBtime(ClockCallback onReply) {
    send(getServerURL(), "getTime",
         [onReply = std::move(onReply)](const NetworkEvent& event) { onReply(readClock(event)); });
}

void GameServer::loadDBranking(Table table, const RankingOptions& options, RowsCallback onReply) {
    const std::string request = rankingRequest(table, options);
    logInfo("{}", request);
    // Rankings have a path of their own, and the reply is read as a list even when it holds one
    // row.
    send(address_ + kRankingPath, request,
         [onReply = std::move(onReply)](const NetworkEvent& event) { onReply(readRows(event, LoadType::All)); });
}

void GameServer::getDBcount(Table table, NetworkCallback onReply) {
    // Goes past send, so the caller gets the event unread and has to check isError itself.
    getDBdata(getServerURL(), countRequest(table), std::move(onReply));
}

void GameServer::loadPlayer(PlayerId id, RowsCallback onReply) {
    loadDB(Table::Players, LoadType::First, {Condition().equals(columns::kId, id)}, std::move(onReply));
}

void GameServer::writePresence(PlayerId id, Presence presence, SaveCallback onReply) {
    saveDB(Table::Flags, byId(id), {{columns::kConnect, static_cast<int>(presence)}}, std::move(onReply));
}

void GameServer::addDBdata(Table table, const Keys& keys, const std::vector<Delta>& deltas, SaveCallback onSaved) {
    // Keys and deltas are captured by copy, as the caller's may be gone when the row arrives.
    // After a failed load the alert is shown and onSaved is not called.
    const auto onLoaded = [=, this, onSaved = std::move(onSaved)](const RowsReply& reply) {
        if (reply.failed()) return showAddError();
        // No row is not a failure: the null pointer makes the sums start from 0. The pointer leads
        // into the reply and holds only during this call.
        saveSums(table, keys, deltas, reply.rows.empty() ? nullptr : &reply.rows.front(), onSaved);
    };
    loadDB(table, LoadType::First, {Condition().freeFields(keyText(keys))}, owner_.bind(onLoaded));
}

/// `row` is null when there is none yet.
void GameServer::saveSums(Table table, const Keys& keys, const std::vector<Delta>& deltas, const Row* row,
                          SaveCallback onSaved) {
    const auto stored = [&](std::string_view field) { return row ? row->number(field).value_or(0) : 0; };
    Values sums;
    int itemsGained = 0;
    for (const auto& [field, amount] : deltas) {
        // One total below 0 drops the whole change: with 5 stored, -3 gives 2 and goes on, while
        // -7 leaves here with nothing saved, no alert and no call of onSaved. That works because
        // nothing is sent until the loop is through.
        if (stored(field) + amount < 0) return;
        sums.emplace_back(field, stored(field) + amount);
        if (table == Table::Items && field == columns::kQty) itemsGained = amount;
    }
    // Items taken away count as used: a change of -2 with 5 used so far stores 7.
    if (itemsGained < 0) sums.emplace_back(columns::kUse, stored(columns::kUse) - itemsGained);

    const auto onReply = [this, onSaved = std::move(onSaved)](SaveReply reply) {
        // A Miss is an answer from the server and goes to onSaved; only Failed brings the alert.
        reply == SaveReply::Failed ? showAddError() : onSaved(reply);
    };
    saveDB(table, keys, sums, owner_.bind(onReply), AutoTime::Unsaid);

    // Only the first gain of an item, when there was no row for it, makes a log entry. The entry
    // is sent straight after the save, without waiting for its reply.
    if (!row && itemsGained > 0 && keyValue(keys, columns::kNo) > 0) {
        const Values entry{{columns::kMid, keyValue(keys, columns::kMid)},
                           {columns::kCase, 0},
                           {columns::kNum, keyValue(keys, columns::kNo)},
                           {columns::kData, itemsGained}};
        const auto onLogged = [this](SaveReply reply) {
            if (reply == SaveReply::Failed) showAddError();
        };
        saveDB(Table::Logs, newRow(), entry, owner_.bind(onLogged), AutoTime::Keep);
    }
}

void GameServer::showAddError() {
    engine_.platform().ui().showAlert({"エラー", "通信に失敗しました", {"ＯＫ"}});
}

std::string GameServer::getServerURL() const {
    return address_ + kDataPath;
}

void GameServer::getDBdata(const std::string& address, const std::string& text, NetworkCallback onReply) {
    // Escaped before it is measured, since Content-Length must count the bytes that are really
    // sent.
    const std::string body = escape(text);
    engine_.platform().http().post({.url = address,
                                    .headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                                                {"Accept-Language", "en-US"},
                                                {"Content-Length", std::to_string(body.size())}},
                                    .body = body},
                                   std::move(onReply));
}

void GameServer::send(const std::string& address, const std::optional<std::string>& text,
                      std::function<void(const NetworkEvent&)> onReply) {
    // A request without text is answered on a later turn, not inside the caller's own call, so
    // callers see the same order as with a real reply. The readers turn isError into their own
    // failure value.
    if (!text) return owner_.after(0ms, [onReply = std::move(onReply)] { onReply({.isError = true}); });
    getDBdata(address, *text, owner_.bind([onReply = std::move(onReply)](const NetworkEvent& event) {
        if (!event.isError) logInfo("RESPONSE: {}", brief(event.response));
        onReply(event);
    }));
}

}  // namespace dashlings
