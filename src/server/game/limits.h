#pragma once

#include <chrono>

namespace dashlings::server {

/// What one client may ask of the game server. An operator sets them with options of dashlings-server.
struct Limits {
    /// For each request, its wait for a thread included. Past it, a request is refused and changes nothing.
    std::chrono::milliseconds budget{250};
    unsigned connectionsPerAddress = 128;
    /// In flight at once, waiting included. A few of them are worked on together.
    unsigned requestsPerAddress = 32;
};

}  // namespace dashlings::server
