/*
 * Starts the program: reads the options, builds what the game needs, runs its frames and turns an
 * exception into a message and a failing exit code. The objects in play depend on those declared
 * before them and are destroyed in reverse, so their order matters.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <fmt/core.h>

#include "desktop/desktop_platform.h"
#include "desktop/directories.h"
#include "desktop/frame_loop.h"
#include "desktop/options.h"
#include "desktop/screens/screens.h"
#include "frame/game.h"
#include "server/server.h"

namespace dashlings::desktop {
namespace {

void play(const Options& options) {
    const auto assets = findAssets();
    // Declared ahead of the server and the platform, which both use the directory, so it outlives
    // them.
    const DataDirectoryLock lock(options.dataDirectory);

    // Before the platform, so that it is still there for the requests posted at exit.
    std::optional<server::Server> ownServer;
    if (!options.server) ownServer.emplace(server::ServerOptions{.database = options.dataDirectory / "server.db"});
    // The game's own server is reached over loopback, at the port it reports.
    const ServerAddress address = ownServer ? ServerAddress{"127.0.0.1", ownServer->port()} : *options.server;

    DesktopPlatform platform(options.device, assets, options.dataDirectory);
    Engine engine(platform);
    Game game(engine, {.gameServerAddress = fmt::format("http://{}:{}", address.host, address.port)});
    addScreens(game.gm, {.host = address.host, .port = address.port});
    game.start();
    runFrames(engine, platform);
}

}  // namespace
}  // namespace dashlings::desktop

int main(int argc, char** argv) {
    using namespace dashlings::desktop;
    // Writing to a connection that the other side has closed now fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (const auto options = parseOptions({argv + 1, argv + argc}, std::getenv)) play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "dashlings: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
