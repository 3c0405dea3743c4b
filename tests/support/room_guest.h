#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "realtime/room_client.h"

namespace dashlings::test {

/// A room client that connects at once and writes down every callback as a line, such as "join Bea".
class RoomGuest {
public:
    RoomGuest(std::unique_ptr<realtime::Transport> transport, const std::string& name,
              realtime::RealtimeSettings settings = {});

    std::unique_ptr<realtime::RoomClient> client;
    std::vector<realtime::Room> rooms;  ///< The last room list.
    std::vector<std::string> heard;
    std::vector<std::string> senders;  ///< The actor's name for each event heard.
    /// Runs inside each callback.
    std::function<void(const std::string& line)> onLine;

    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

private:
    void note(const std::string& line);
};

}  // namespace dashlings::test
