#pragma once

#include <chrono>
#include <stop_token>

#include <curl/curl.h>

#include "desktop/owned.h"
#include "engine/platform/http.h"

namespace dashlings::desktop {

enum class HttpMethod { Get, Post };

struct HttpJob {
    HttpRequest request;
    HttpMethod method;
    std::chrono::steady_clock::time_point deadline;
};

struct HttpReply {
    NetworkEvent event;
    std::string redirect;  ///< Where the server says to look instead, if it does. That counts as an error too.
};

/// Carries out requests and keeps its connection open between them.
class HttpConnection {
public:
    static constexpr std::size_t kLargestReply = 4 << 20;

    HttpConnection();

    /// Blocks until the reply, the job's deadline or `stop`.
    HttpReply perform(const HttpJob& job, const std::stop_token& stop);

private:
    bool transfer(CURL* easy, const std::stop_token& stop);

    Owned<CURLM, curl_multi_cleanup> multi_;
};

/// The address that `link` stands for on the page at `base`.
std::string resolveUrl(const std::string& base, const std::string& link);

/// Whether `url` names this very machine, which no proxy could reach for us.
bool isLoopback(const std::string& url);

}  // namespace dashlings::desktop
