#include "server/game/http_listener.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace dashlings::server {
namespace {

using Clock = std::chrono::steady_clock;

/// Past the cap, room is made by closing another's connection, which takes a moment: meanwhile the newcomers are let
/// in, up to these many more.
constexpr unsigned kSpareConnections = 512;
/// For a connection that neither sends nor reads.
constexpr unsigned kIdleSeconds = 30;
constexpr auto kLateChecks = std::chrono::milliseconds(250);
/// For one connection's headers and buffers.
constexpr std::size_t kConnectionBytes = 8 * 1024;
/// Threads that speak HTTP. They only read, write and hand over, so a few are plenty.
constexpr unsigned kNetworkThreads = 4;
/// Threads that answer from the database, each with a connection of its own. An address gets a quarter of them at
/// most, so it takes four busy addresses to keep everyone else waiting.
constexpr int kDatabaseThreads = 16;
constexpr int kWorkedOnPerAddress = 4;
/// The rest are kept for requests that are quickly answered, such as a player's own rank.
constexpr int kThreadsForCostly = 8;
/// An address's replies that wait to be read: two of the largest page. Past it, its requests are turned away.
constexpr std::size_t kUnsentBytesPerAddress = 4 * 1024 * 1024;
/// Those of every address together: a dozen addresses at their allowance. Past it, only small replies are held.
constexpr std::size_t kUnsentBytes = 48 * 1024 * 1024;
/// A player's own rank, a save, a ranking page or a load of a few rows. Six thousand connections with one such
/// reply each, unread, are a few dozen megabytes.
constexpr std::size_t kSmallReply = 8 * 1024;

/// A quarter of a megabyte a round trip: 2.5 MB a second over 100 ms.
constexpr int kSendBufferBytes = 256 * 1024;

constexpr int kTooManyRequests = 429;
constexpr int kUnavailable = 503;
constexpr char kTooMany[] = "MISS: too many requests at once from one address";
/// The game shows it as it shows any registration that failed.
constexpr char kTooManyPlayers[] = "MISS: too many new players from one address";

/// One request, from its headers to its reply.
struct Exchange {
    int socket;
    FairQueue::Address address;
    std::string body;
    std::optional<Request> request;
    /// Filled by a queue thread, which then wakes the connection up.
    std::optional<Reply> reply;
    bool holdsPlace = false;
    std::size_t replyBytes = 0;
};

void deleteText(void* text) {
    delete static_cast<std::string*>(text);
}

/// The reply's text is handed over, not copied: a large page is held once until it has been read.
MHD_Result respond(MHD_Connection* connection, Reply&& reply) {
    auto* text = new std::string(std::move(reply.text));
    MHD_Response* response =
        MHD_create_response_from_buffer_with_free_callback_cls(text->size(), text->data(), deleteText, text);
    if (!response) {
        delete text;
        return MHD_NO;
    }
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

int socketOf(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
}

void onConnection(void* listener, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    Callers& callers = static_cast<HttpListener*>(listener)->callers();
    const int socket = socketOf(connection);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        // The kernel would hold a slow reader's replies for it, megabytes of them, where no limit of ours sees them.
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
        callers.opened(socket, addressOf(connection));
    } else {
        callers.closed(socket);
    }
}

/// Called once for the headers, once for each piece of the body, once more at its end, and again after the queue
/// has answered.
MHD_Result onRequest(void* listener, MHD_Connection* connection, const char* path, const char* /*method*/,
                     const char* /*version*/, const char* piece, std::size_t* pieceSize, void** context) {
    HttpListener& self = *static_cast<HttpListener*>(listener);
    if (!*context) {
        *context = new Exchange{.socket = socketOf(connection), .address = addressOf(connection)};
        return MHD_YES;
    }
    Exchange& exchange = *static_cast<Exchange*>(*context);
    if (*pieceSize > 0) {
        // One byte over the limit is enough to have the request refused.
        exchange.body.append(piece, std::min(*pieceSize, kMaxBodyBytes + 1 - exchange.body.size()));
        *pieceSize = 0;
        return MHD_YES;
    }
    if (exchange.reply) return respond(connection, *std::exchange(exchange.reply, std::nullopt));

    self.callers().requestArrived(exchange.socket);
    GameServer& game = self.game();
    const Request& request = exchange.request.emplace(path, exchange.body);
    if (request.isQuick()) return respond(connection, game.handle(request, Clock::now() + game.budget()));
    if (request.isRegistration() && !self.registrations().admit(exchange.address)) {
        return respond(connection, {kTooManyRequests, kTooManyPlayers});
    }
    FairQueue& queue = self.queue();
    switch (queue.reserve(exchange.address)) {
        case FairQueue::Admission::Admitted: break;
        case FairQueue::Admission::Full: return respond(connection, {kTooManyRequests, kTooMany});
        case FairQueue::Admission::Stopping: return respond(connection, {kUnavailable, "MISS: the server is stopping"});
    }
    exchange.holdsPlace = true;
    const Deadline deadline = request.deadline(Clock::now(), game.budget());
    MHD_suspend_connection(connection);
    queue.submit(exchange.address, [&game, &queue, &exchange, connection, deadline] {
        // One that has waited its budget away is refused at once, which tells nothing of what it costs.
        const bool isLate = Clock::now() >= deadline;
        // Replies that wait unread count against their address, and a reader too slow for them gets no more. One
        // that would take it past its allowance is let go at once, which says nothing of what its requests cost.
        const bool isRefused = !isLate && !queue.hasRoomForReplies(exchange.address);
        Reply reply = isRefused ? Reply{kTooManyRequests, kTooMany} : game.handle(*exchange.request, deadline);
        if (!queue.holdReply(exchange.address, reply.text.size())) reply = {kTooManyRequests, kTooMany};
        exchange.replyBytes = reply.text.size();
        exchange.reply = std::move(reply);
        const bool isCutShort = Clock::now() >= deadline;
        MHD_resume_connection(connection);
        if (isLate) return FairQueue::Outcome::Late;
        if (isRefused) return FairQueue::Outcome::Refused;
        return isCutShort ? FairQueue::Outcome::CutShort : FairQueue::Outcome::Done;
    });
    return MHD_YES;
}

void onRequestEnded(void* listener, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    HttpListener& self = *static_cast<HttpListener*>(listener);
    auto* exchange = static_cast<Exchange*>(*context);
    if (!exchange) return;
    self.callers().replied(exchange->socket);
    if (exchange->holdsPlace) self.queue().release(exchange->address, exchange->replyBytes);
    delete exchange;
    *context = nullptr;
}

}  // namespace

HttpListener::HttpListener(GameServer& game, std::uint32_t address, std::uint16_t port, const Limits& limits)
    : game_(game),
      queue_({.threads = kDatabaseThreads,
              .workedOnPerAddress = kWorkedOnPerAddress,
              .admittedPerAddress = static_cast<int>(limits.requestsPerAddress),
              .costlyRequest = limits.budget / 2,
              .threadsForCostly = kThreadsForCostly,
              .unsentBytesPerAddress = kUnsentBytesPerAddress,
              .unsentBytes = kUnsentBytes,
              .smallReply = kSmallReply}),
      callers_(limits.connections, limits.requestTime),
      registrations_(limits.registrationsPerMinute) {
    const sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
    // clang-format off
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, port, nullptr, nullptr,
                               onRequest, this,
                               MHD_OPTION_SOCK_ADDR, &local,
                               MHD_OPTION_THREAD_POOL_SIZE, kNetworkThreads,
                               MHD_OPTION_NOTIFY_CONNECTION, onConnection, this,
                               MHD_OPTION_NOTIFY_COMPLETED, onRequestEnded, this,
                               MHD_OPTION_CONNECTION_LIMIT, limits.connections + kSpareConnections,
                               MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.connectionsPerAddress,
                               MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                               MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionBytes,
                               MHD_OPTION_END);
    // clang-format on
    if (!daemon_) {
        throw std::system_error(errno, std::generic_category(), "cannot listen on TCP port " + std::to_string(port));
    }
    watchdog_ = std::jthread([this](const std::stop_token& stop) {
        std::mutex lock;
        std::condition_variable_any stopped;
        for (std::unique_lock held(lock);
             !stopped.wait_for(held, stop, kLateChecks, [&] { return stop.stop_requested(); });) {
            callers_.closeLate();
        }
    });
}

HttpListener::~HttpListener() {
    watchdog_ = {};
    // Every connection waiting for the queue is woken before the daemon may stop; those that ask again are turned
    // away.
    queue_.finish();
    MHD_stop_daemon(daemon_);
}

}  // namespace dashlings::server
