#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/callback.h"

namespace dashlings {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct NetworkEvent {
    bool isError = false;  ///< No reply in time, a status other than 2xx, or an oversized reply.
    std::string response;
};

using NetworkCallback = Callback<const NetworkEvent&>;

class Http {
public:
    virtual ~Http() = default;

    /// Never blocks. Requests reach the server in the order they were posted, and each is answered once, between
    /// frames.
    virtual void post(HttpRequest request, NetworkCallback onReply) = 0;
};

}  // namespace dashlings
