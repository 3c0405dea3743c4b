/*
 * Runs a libmicrohttpd daemon that carries HTTP requests to a GameServer. onRequest gathers a body
 * in a string kept as the request's context, then passes it to handle and queues the Reply through
 * respond; onRequestEnded frees the string. The callbacks run on the daemon's single internal
 * thread, so no two of its calls to handle overlap. The daemon holds a plain pointer to the game,
 * which must outlive the listener.
 */
#include "server/http_listener.h"

#include <algorithm>
#include <system_error>

#include <microhttpd.h>
#include <netinet/in.h>

namespace dashlings::server {
namespace {

// At kConnectionBytes each, a full set takes about 47 MiB, besides the bodies and replies.
constexpr unsigned kMaxConnections = 6000;
constexpr unsigned kIdleSeconds = 30;
/// For one connection's headers and buffers.
constexpr std::size_t kConnectionBytes = 8 * 1024;

MHD_Result respond(MHD_Connection* connection, Reply reply) {
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.text.size(), reply.text.data(), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType);
    const MHD_Result result = MHD_queue_response(connection, reply.status, response);
    // Gives up only this function's reference; the queued response keeps its own until it is sent.
    MHD_destroy_response(response);
    return result;
}

/// Called once for the headers, once for each piece of the body, and once more at its end.
MHD_Result onRequest(void* game, MHD_Connection* connection, const char* path, const char* /*method*/,
                     const char* /*version*/, const char* piece, std::size_t* pieceSize, void** context) {
    // The context is null only on a request's first call, which brings no body yet. Setting it
    // marks the headers as seen.
    if (!*context) {
        *context = new std::string;
        return MHD_YES;
    }
    std::string& body = *static_cast<std::string*>(*context);
    // Size zero means the body is complete. A request without one gets here on its second call,
    // with an empty string.
    if (*pieceSize == 0) return respond(connection, static_cast<GameServer*>(game)->handle(path, body));

    // One byte over the limit is enough to have the request refused.
    body.append(piece, std::min(*pieceSize, kMaxBodyBytes + 1 - body.size()));
    *pieceSize = 0;
    // The whole piece counts as taken, even what was not kept: of a 5000-byte body 4097 bytes
    // stay, and answer refuses them.
    return MHD_YES;
}

// Runs for requests that broke off as well, so the string is freed whether or not a reply was
// sent.
void onRequestEnded(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<std::string*>(*context);
    *context = nullptr;
}

}  // namespace

HttpListener::HttpListener(GameServer& game, std::uint32_t address, std::uint16_t port) {
    const sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
    // clang-format off
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC, port, nullptr, nullptr, onRequest, &game,
                               MHD_OPTION_SOCK_ADDR, &local,
                               MHD_OPTION_NOTIFY_COMPLETED, onRequestEnded, nullptr,
                               MHD_OPTION_CONNECTION_LIMIT, kMaxConnections,
                               MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                               MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionBytes,
                               MHD_OPTION_END);
    // clang-format on
    if (!daemon_) {
        throw std::system_error(errno, std::generic_category(), "cannot listen on TCP port " + std::to_string(port));
    }
}

HttpListener::~HttpListener() {
    // Waits for the daemon's thread to end, so no callback touches the game afterwards. daemon_ is
    // not null here, as the constructor throws otherwise.
    MHD_stop_daemon(daemon_);
}

}  // namespace dashlings::server
