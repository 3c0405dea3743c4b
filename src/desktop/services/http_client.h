#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "desktop/services/http_connection.h"
#include "engine/platform/http.h"
#include "engine/time.h"

namespace dashlings::desktop {

/// Sends one request at a time, so none overtakes another, on a thread of its own, so a whole queue of them can be
/// answered by the next frame. Callbacks run only in `poll`.
class HttpClient final : public Http {
public:
    using ReplyHandler = std::function<void(const HttpReply&)>;

    /// A request's `timeLimit` runs from when it is posted, so a queue behind a dead server fails all together.
    explicit HttpClient(Millis timeLimit = 10s);

    void post(HttpRequest request, NetworkCallback onReply) override;
    void get(std::string url, ReplyHandler onReply);

    void poll();
    /// Blocks until every request has been dealt with, or for `patience`.
    void finish(Millis patience);

private:
    void enqueue(HttpRequest request, HttpMethod method, ReplyHandler onReply);
    void work(const std::stop_token& stop);

    Millis timeLimit_;
    std::deque<ReplyHandler> handlers_;  ///< In the order of their replies. The worker never sees them.

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<HttpJob> jobs_;  ///< The first is under way.
    std::vector<HttpReply> replies_;

    HttpConnection connection_;
    std::jthread worker_;
};

}  // namespace dashlings::desktop
