#include "server/game/http_listener.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include <microhttpd.h>
#include <netinet/in.h>

namespace dashlings::server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kMaxConnections = 6000;
constexpr unsigned kIdleSeconds = 30;
/// For one connection's headers and buffers.
constexpr std::size_t kConnectionBytes = 8 * 1024;
/// Threads that speak HTTP. They only read, write and hand over, so a few are plenty.
constexpr unsigned kNetworkThreads = 4;
/// Threads that answer from the database, each with a connection of its own. An address gets a quarter of them at
/// most, so it takes four busy addresses to keep everyone else waiting.
constexpr int kDatabaseThreads = 16;
constexpr int kWorkedOnPerAddress = 4;

constexpr int kTooManyRequests = 429;
constexpr int kUnavailable = 503;

/// One request, from its headers to its reply.
struct Exchange {
    std::string body;
    std::optional<Request> request;
    /// Filled by a queue thread, which then wakes the connection up.
    std::optional<Reply> reply;
};

MHD_Result respond(MHD_Connection* connection, const Reply& reply) {
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.text.size(), const_cast<char*>(reply.text.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType);
    const MHD_Result result = MHD_queue_response(connection, reply.status, response);
    MHD_destroy_response(response);
    return result;
}

FairQueue::Address addressOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr || info->client_addr->sa_family != AF_INET) return 0;
    return reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr.s_addr;
}

/// Called once for the headers, once for each piece of the body, once more at its end, and again after the queue
/// has answered.
MHD_Result onRequest(void* listener, MHD_Connection* connection, const char* path, const char* /*method*/,
                     const char* /*version*/, const char* piece, std::size_t* pieceSize, void** context) {
    if (!*context) {
        *context = new Exchange;
        return MHD_YES;
    }
    Exchange& exchange = *static_cast<Exchange*>(*context);
    if (*pieceSize > 0) {
        // One byte over the limit is enough to have the request refused.
        exchange.body.append(piece, std::min(*pieceSize, kMaxBodyBytes + 1 - exchange.body.size()));
        *pieceSize = 0;
        return MHD_YES;
    }
    if (exchange.reply) return respond(connection, *exchange.reply);

    HttpListener& self = *static_cast<HttpListener*>(listener);
    GameServer& game = self.game();
    const Request& request = exchange.request.emplace(path, exchange.body);
    if (request.isQuick()) return respond(connection, game.handle(request, Clock::now() + game.budget()));
    const FairQueue::Address address = addressOf(connection);
    switch (self.queue().reserve(address)) {
        case FairQueue::Admission::Admitted: break;
        case FairQueue::Admission::Full:
            return respond(connection, {kTooManyRequests, "MISS: too many requests at once from one address"});
        case FairQueue::Admission::Stopping: return respond(connection, {kUnavailable, "MISS: the server is stopping"});
    }
    const Deadline deadline = Clock::now() + game.budget();
    MHD_suspend_connection(connection);
    self.queue().submit(address, [&game, &exchange, connection, deadline] {
        exchange.reply = game.handle(*exchange.request, deadline);
        MHD_resume_connection(connection);
    });
    return MHD_YES;
}

void onRequestEnded(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
}

}  // namespace

HttpListener::HttpListener(GameServer& game, std::uint32_t address, std::uint16_t port, const Limits& limits)
    : game_(game), queue_({kDatabaseThreads, kWorkedOnPerAddress, static_cast<int>(limits.requestsPerAddress)}) {
    const sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
    // clang-format off
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, port, nullptr, nullptr,
                               onRequest, this,
                               MHD_OPTION_SOCK_ADDR, &local,
                               MHD_OPTION_THREAD_POOL_SIZE, kNetworkThreads,
                               MHD_OPTION_NOTIFY_COMPLETED, onRequestEnded, nullptr,
                               MHD_OPTION_CONNECTION_LIMIT, kMaxConnections,
                               MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.connectionsPerAddress,
                               MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                               MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionBytes,
                               MHD_OPTION_END);
    // clang-format on
    if (!daemon_) {
        throw std::system_error(errno, std::generic_category(), "cannot listen on TCP port " + std::to_string(port));
    }
}

HttpListener::~HttpListener() {
    // Every connection waiting for the queue is woken before the daemon may stop; those that ask again are turned
    // away.
    queue_.finish();
    MHD_stop_daemon(daemon_);
}

}  // namespace dashlings::server
