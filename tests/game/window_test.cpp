/*
 * Runs the built game and the built server as processes, clicks through the first start on a
 * virtual display, and checks that the player's name reached both the save on disk and the
 * server's database.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "desktop/services/disk_files.h"
#include "frame/save/save_data.h"
#include "support/server_process.h"
#include "support/windowed/virtual_display.h"

namespace dashlings::test {
namespace {

/// Clicks `button` until `next` appears: a click in the last moment of a fade is lost.
bool clickThrough(const VirtualDisplay& display, const std::string& button, const std::string& next) {
    // Each try looks for the button again. Once it has gone nothing is clicked, and the wait is
    // for `next` alone.
    return eventually([&] {
        if (const auto place = display.find(button)) display.click(*place);
        return display.find(next).has_value();
    });
}

TEST(Window, TheRealGameRegistersAPlayerWithTheRealServer) {
    const VirtualDisplay display;
    const ScratchDatabase database;
    const ScratchDirectory documents;
    // The server comes first because the game is started with its port. The database and the
    // folder are declared before both processes and so outlive them.
    ServerProcess server(DASHLINGS_SERVER, database.file());
    ChildProcess game({DASHLINGS_PROGRAM, "--server", fmt::format("127.0.0.1:{}", server.port()), "--data-dir",
                       documents.path(), "--lang", "en"});

    ASSERT_TRUE(clickThrough(display, "image/news/close.png", "image/ui/name_send.png"));
    display.type("momo");
    ASSERT_TRUE(clickThrough(display, "image/ui/name_send.png", "image/menu/bt_rank.png"));
    EXPECT_TRUE(game.stop(SIGTERM)) << "It ends as when its window is closed, and the sanitizers find nothing";

    // Read after the game has ended, so the files are no longer being written.
    desktop::DiskFiles files({}, documents.path());
    SaveData saves(files);
    saves.load(Section::Player);
    EXPECT_EQ(saves.player.name, "momo");
    const std::string ownRow = fmt::format("type@first&findCase@load&table@players&key@`id`={}", saves.player.id);
    EXPECT_THAT(HttpConnection(server.port()).post(ownRow).text, testing::HasSubstr("\"momo\""));
    EXPECT_TRUE(server.stop(SIGTERM));
}

}  // namespace
}  // namespace dashlings::test
