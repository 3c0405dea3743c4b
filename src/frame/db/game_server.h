#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/owner.h"
#include "frame/db/reply.h"
#include "frame/db/request.h"

namespace dashlings {

/// The `connect` field of a player's `flags` row.
enum class Presence { Away = 0, Menus = 1, OnlineMatch = 2, ComputerMatch = 3 };

using RowsCallback = Callback<const RowsReply&>;
using SaveCallback = Callback<SaveReply>;
using ClockCallback = Callback<std::optional<EpochSeconds>>;

/// The game's one way to its server. Each request is answered once, between frames, and nothing is retried. One that
/// holds a text which cannot be sent safely is not posted, and fails.
class GameServer {
public:
    struct Delta {
        std::string field;
        int amount;
    };

    GameServer(Engine& engine, std::string address);

    void loadDB(Table table, LoadType type, const LoadOptions& options, RowsCallback onReply = {});
    void saveDB(Table table, const Keys& keys, const Values& values, SaveCallback onReply = {},
                AutoTime autoTime = AutoTime::Stamp);
    void getDBtime(ClockCallback onReply = {});
    void loadDBranking(Table table, const RankingOptions& options, RowsCallback onReply = {});
    void getDBcount(Table table, NetworkCallback onReply = {});
    /// Adds to numbers of one row, unless one of them would fall below 0. A network failure shows an alert.
    void addDBdata(Table table, const Keys& keys, const std::vector<Delta>& deltas, SaveCallback onSaved = {});

    void loadPlayer(PlayerId id, RowsCallback onReply);
    void writePresence(PlayerId id, Presence presence, SaveCallback onReply = {});

    std::string getServerURL() const;
    void getDBdata(const std::string& address, const std::string& text, NetworkCallback onReply = {});

private:
    void send(const std::string& address, const std::optional<std::string>& text,
              std::function<void(const NetworkEvent&)> onReply);
    void saveSums(Table table, const Keys& keys, const std::vector<Delta>& deltas, const Row* row,
                  SaveCallback onSaved);
    void showAddError();

    Engine& engine_;
    std::string address_;
    Owner owner_;
};

}  // namespace dashlings
