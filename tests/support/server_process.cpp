/*
 * Starts the server as a child process, talks to it in bare HTTP/1.1 over a blocking socket, and
 * can fill a database with rows straight through SQL. The port is learnt from the server's first
 * line of output, and an HttpConnection is then opened to it. Failed system calls end in `check`,
 * which throws.
 */
#include "support/server_process.h"

#include <cstdio>
#include <system_error>

#include <fmt/core.h>
#include <netinet/in.h>
#include <unistd.h>

namespace dashlings::test {
namespace {

// Reads errno, so nothing that could change it may come between the failing call and this.
void check(bool succeeded, const char* what) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), what);
}

/// The number that follows `label` in `text`.
int numberAfter(const std::string& text, std::string_view label) {
    const std::size_t at = text.find(label);
    if (at == text.npos) throw std::runtime_error(fmt::format("no \"{}\" in \"{}\"", label, text));
    // atoi stops at the first character that is no digit: "HTTP/1.1 200 OK" with the label
    // "HTTP/1.1 " gives 200.
    return std::atoi(text.c_str() + at + label.size());
}

}  // namespace

void addRecordTimes(const std::filesystem::path& database, int count) {
    std::string stages;
    std::string times;
    for (int stage = 1; stage <= 15; ++stage) {
        stages += fmt::format(", \"{}\"", stage);
        // Each cell gets a value of its own: player 2 has 40000.25 + 2 * 3 = 40006.25 for stage 3.
        times += fmt::format(", 40000.25 + i * {}", stage);
    }
    server::Database(database).change(
        {fmt::format(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                        INSERT INTO recordtime (id, created, modified{}) SELECT i, 1800000000, 1800000000{} FROM n)",
                     stages, times),
         {std::int64_t{count}}});
}

namespace {

std::vector<std::string> commandOf(const std::string& program, const std::filesystem::path& database,
                                   const std::vector<std::string>& options) {
    // Port 0 lets the system pick a free one, so that servers can run side by side.
    std::vector<std::string> command{program, "--port", "0", "--database", database};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& program, const std::filesystem::path& database,
                             const std::vector<std::string>& options)
    : ChildProcess(commandOf(program, database, options)), port_(numberAfter(readLine(), "listening on 127.0.0.1:")) {}

HttpConnection::HttpConnection(std::uint16_t port, int host) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A server that never answers makes recv fail after 20 seconds instead of hanging the test.
    const timeval patience{.tv_sec = 20};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // Host 2 gives 127.0.0.2. The port stays 0, so the system chooses it.
    const sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
    check(bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0, "bind");
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    check(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "connect");
}

HttpConnection::~HttpConnection() {
    close(socket_);
}

server::Reply HttpConnection::post(std::string_view body, std::string_view path) {
    write(fmt::format("POST {} HTTP/1.1\r\nHost: localhost\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body));
    constexpr std::string_view kBlankLine = "\r\n\r\n";
    std::string received;
    while (received.find(kBlankLine) == received.npos) readMore(received);
    const std::size_t start = received.find(kBlankLine) + kBlankLine.size();
    // The headers may arrive with only part of the body. If the body starts at byte 100 and is 20
    // long, reading goes on until 120 bytes are there.
    const std::size_t end = start + numberAfter(received, "Content-Length: ");
    while (received.size() < end) readMore(received);
    return {numberAfter(received, "HTTP/1.1 "), received.substr(start)};
}

void HttpConnection::write(std::string_view bytes) {
    // MSG_NOSIGNAL turns a connection closed by the server into an error, where SIGPIPE would end
    // the whole test program.
    check(send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes), "send");
}

void HttpConnection::readMore(std::string& received) {
    char buffer[4096];
    const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
    // A count of 0 means that the server has closed the connection. It throws too, or the loops in
    // `post` would never end.
    check(count > 0, "recv");
    received.append(buffer, count);
}

}  // namespace dashlings::test
