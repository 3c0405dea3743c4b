/*
 * Gives tests a small HTTP server on the loopback interface whose replies come from a function the
 * test supplies. The constructor binds, listens and fills in the address before it returns, so a
 * client may connect at once. An acceptor thread then gives each connection to a thread that reads
 * one request, sends the answer and waits for the client to hang up. The answer function can
 * therefore run on several threads at the same time.
 */
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fmt/core.h>

#include "desktop/services/descriptor.h"

namespace dashlings::desktop {

// Extra headers must bring their own line ends, as in "Location: /apps/list\r\n", because the
// blank line that closes the head follows them directly.
inline std::string httpReply(int status, const std::string& body, const std::string& headers = "") {
    return fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                       headers, body);
}

/// Answers each connection on a thread of its own, so nothing but the client keeps requests in order.
class LocalSite {
public:
    /// `answer` gets the whole request and gives the bytes to send back. If there are none, the caller is left waiting.
    explicit LocalSite(std::function<std::string(const std::string&)> answer) : answer_(std::move(answer)) {
        // Port 0 lets the system pick a free one, and getsockname reads back which it was.
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_.get(), SOMAXCONN);
        getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length);
        url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
        acceptor_ = std::jthread([this] {
            std::vector<std::jthread> callers;
            for (int caller; (caller = accept(listener_.get(), nullptr, nullptr)) >= 0;) {
                callers.emplace_back([this, caller] { serve(Descriptor(caller)); });
            }
        });
    }
    // Makes the waiting accept fail, which ends the acceptor's loop. As acceptor_ is declared
    // last, it is joined before the socket closes and answer_ goes.
    ~LocalSite() { shutdown(listener_.get(), SHUT_RDWR); }

    std::string url;

private:
    static bool isWhole(const std::string& request) {
        const auto end = request.find("\r\n\r\n");
        const auto length = request.find("Content-Length:");
        // The 15 skips "Content-Length:" itself. With the blank line found at 40 and a length of
        // 3, the request is whole at 47 bytes.
        return end != request.npos &&
               (length == request.npos || request.size() >= end + 4 + std::stoul(request.substr(length + 15)));
    }

    void serve(const Descriptor& caller) {
        std::string request;
        for (char byte; !isWhole(request) && read(caller.get(), &byte, 1) == 1;) request += byte;
        const std::string reply = answer_(request);
        send(caller.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
        // Ending the sending side tells the client that the reply is over. After an empty reply it
        // stays open, so the client keeps waiting.
        if (!reply.empty()) shutdown(caller.get(), SHUT_WR);
        for (char byte; read(caller.get(), &byte, 1) == 1;) continue;
    }

    std::function<std::string(const std::string&)> answer_;
    Descriptor listener_{socket(AF_INET, SOCK_STREAM, 0)};
    std::jthread acceptor_;
};

}  // namespace dashlings::desktop
