#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>
#include <malloc.h>
#include <sys/resource.h>

#include "server/server.h"
#include "wire/addresses.h"

namespace {

constexpr int kLargeBlockBytes = 256 * 1024;
constexpr int kTrimSeconds = 2;

/// A large reply is a block of its own, given back when it goes. Left to itself, the allocator raises that threshold
/// past the size of the last large block freed, and then keeps each slow reader's megabytes long after they are read.
void giveBackLargeReplies() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

/// Every connection is an open file, and the usual allowance is about a thousand.
void allowManyConnections() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

void serveUntilStopped(const dashlings::server::ServerOptions& options) {
    // Blocked before the threads start, so that they inherit the mask and the signal comes here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const dashlings::server::Server server(options);
    std::cout << "dashlings-server is listening on " << options.listen << ':' << server.port() << std::endl;
    // Bursts of callers leave the heap full of holes; the pages in them go back to the system now and then.
    const timespec trimInterval{.tv_sec = kTrimSeconds};
    while (sigtimedwait(&stopSignals, nullptr, &trimInterval) < 0) malloc_trim(0);
}

}  // namespace

int main(int argc, char** argv) try {
    dashlings::server::ServerOptions options{.database = "dashlings.db", .port = dashlings::kDefaultPort};
    CLI::App app("The Dashlings game server and room service.");
    app.option_defaults()->always_capture_default();
    app.add_option("--listen", options.listen, "Where to listen; 0.0.0.0 lets other machines in")->type_name("ADDRESS");
    app.add_option("--port", options.port, "For both TCP and UDP; 0 takes a free one")->type_name("PORT");
    app.add_option("--database", options.database, "Created on first start")->type_name("FILE");
    dashlings::server::Limits& limits = options.limits;
    std::int64_t budget = limits.budget.count();
    app.add_option("--budget", budget, "Milliseconds a request may take, waiting included")
        ->type_name("MS")
        ->check(CLI::PositiveNumber);
    app.add_option("--connections-per-address", limits.connectionsPerAddress, "Open at once from one address")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--requests-per-address", limits.requestsPerAddress, "In flight at once from one address")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    limits.budget = std::chrono::milliseconds(budget);

    giveBackLargeReplies();
    allowManyConnections();
    serveUntilStopped(options);
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "dashlings-server: " << failure.what() << '\n';
    return 1;
}
