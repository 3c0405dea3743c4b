#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/game_server.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"

/// The server as the outside world meets it: a process and a socket. Everything here throws when it fails.
namespace dashlings::test {

/// A place for a database, in a new directory that goes when this does.
class ScratchDatabase {
public:
    std::filesystem::path file() const { return directory_.path() / "server.db"; }

private:
    ScratchDirectory directory_;
};

/// Stage times for players 1 to `count`, as ordinary saves leave them: the widest rows there are.
void addRecordTimes(const std::filesystem::path& database, int count);

/// `dashlings-server`, ready on a free port.
class ServerProcess : public ChildProcess {
public:
    /// `options` come after the port and the database.
    ServerProcess(const std::string& program, const std::filesystem::path& database,
                  const std::vector<std::string>& options = {});

    std::uint16_t port() const { return port_; }

private:
    std::uint16_t port_;
};

/// One blocking connection over loopback, kept open between requests.
class HttpConnection {
public:
    /// From 127.0.0.`host`: each loopback address is a client of its own.
    explicit HttpConnection(std::uint16_t port, int host = 1);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    server::Reply post(std::string_view body, std::string_view path = kDataPath);
    void write(std::string_view bytes);

private:
    void readMore(std::string& received);

    int socket_;
};

}  // namespace dashlings::test
