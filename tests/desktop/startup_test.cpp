/*
 * Tests what is settled before the game runs: its options, its hold on the data directory, and how
 * it refuses to start. The option tests replace the environment with a map, so they give the same
 * result on any machine. The program test runs the built executable in a scratch directory and
 * reads its exit status and error output. The last test checks the frame timing as plain
 * arithmetic on given times.
 */
#include <fstream>
#include <map>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "desktop/directories.h"
#include "desktop/frame_loop.h"
#include "desktop/options.h"
#include "desktop/startup_error.h"
#include "support/scratch_directory.h"

namespace dashlings::desktop {
namespace {

namespace fs = std::filesystem;
using Variables = std::map<std::string, std::string>;

Options parse(const std::vector<std::string>& arguments, const Variables& variables = {{"HOME", "/home/momo"}}) {
    // A variable missing from the map gives null, as getenv would, while one set to nothing gives
    // an empty string. The pointers lead into the map, which outlives the call.
    return *parseOptions(
        arguments, [&](const char* name) { return variables.contains(name) ? variables.at(name).c_str() : nullptr; });
}

TEST(Options, EachServerHasItsOwnDataDirectory) {
    EXPECT_EQ(parse({}).dataDirectory, "/home/momo/.local/share/dashlings/local");
    EXPECT_EQ(parse({}, {{"XDG_DATA_HOME", "/data"}}).dataDirectory, "/data/dashlings/local");
    // The two differ in letter case, in the way the option is written and in the port given, yet
    // name one server, as 7450 is the port used when none is given.
    EXPECT_EQ(parse({"--server", "Race.example"}).dataDirectory, parse({"--server=race.example:7450"}).dataDirectory);
    EXPECT_NE(parse({"--server", "race.example"}).dataDirectory, parse({"--server", "race.example:80"}).dataDirectory);
    // A server that is really called "local" must not share the directory used when no server is
    // given.
    EXPECT_NE(parse({"--server", "local"}).dataDirectory, parse({}).dataDirectory);
    EXPECT_EQ(parse({"--server", "race.example", "--data-dir", "here"}).dataDirectory, "here");
    // With neither HOME nor XDG_DATA_HOME there is nowhere to put the data.
    EXPECT_THROW(parse({}, {}), StartupError);
}

TEST(Options, TheLanguageFollowsTheLocaleUnlessItIsGiven) {
    const auto language = [](std::vector<std::string> arguments, const Variables& variables) {
        // With the directory given, an environment without HOME does not throw, and the language
        // alone is tested.
        arguments.push_back("--data-dir=here");
        return parse(arguments, variables).device.language;
    };
    EXPECT_EQ(language({}, {}), "en");
    // An empty LC_ALL counts as unset, so LANG decides. In the next case LC_ALL is set and wins,
    // and as German is not offered the result is English.
    EXPECT_EQ(language({}, {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}}), "ja");
    EXPECT_EQ(language({}, {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "de_DE"}}), "en");
    EXPECT_EQ(language({"--lang", "en"}, {{"LANG", "ja_JP.UTF-8"}}), "en");
}

TEST(Options, RefusesWhatMakesNoSense) {
    // Ports run from 1 to 65535, so 0 and 65536 lie just outside. The server's name becomes part
    // of a path, which is why "../up" must be refused.
    for (const char* server : {"", ":80", "a:", "a:0", "a:65536", "a:80x", "../up", "http://a", "a b"}) {
        EXPECT_THROW(parse({"--server", server}), StartupError) << server;
    }
    EXPECT_THROW(parse({"--lang", "fr"}), StartupError);
    EXPECT_THROW(parse({"--device", "toaster"}), StartupError);
    EXPECT_EQ(parse({"--device", "ios"}).device.kind, DeviceKind::Ios);
}

TEST(DataDirectory, IsMadeAndHeldByOneGameAtATime) {
    const test::ScratchDirectory scratch;
    const fs::path directory = scratch.path() / "new/saves";
    {
        const DataDirectoryLock first(directory);
        EXPECT_THROW(DataDirectoryLock{directory}, StartupError);
    }
    EXPECT_NO_THROW(DataDirectoryLock{directory});
}

TEST(Program, BadInputEndsWithOneLineAndAFailure) {
    const test::ScratchDirectory scratch;
    const std::string root = scratch.path();
    // Held while the commands run, so the one that asks for "taken" finds it in use.
    const DataDirectoryLock running(root + "/taken");
    std::ofstream(root + "/file") << "in the way";
    // A copy away from the original's place, so that it finds no assets.
    fs::copy(DASHLINGS_PROGRAM, root + "/alone");

    const std::string program = "'" DASHLINGS_PROGRAM "'";
    const std::pair<std::string, const char*> cases[] = {
        {program + " --fast", "--fast"},
        {program + " --data-dir file/saves", "cannot use the data directory"},
        {program + " --data-dir taken", "another running game"},
        {"./alone --data-dir free", "assets are missing"},
        {program + " --data-dir free", "no display"},
    };
    for (const auto& [command, complaint] : cases) {
        // The empty environment leaves the program without a display. A run that hangs is ended
        // after 20 seconds with a status other than 1, and so fails the check below.
        const int status = std::system(("cd '" + root + "' && env -i timeout 20 " + command + " 2>errors").c_str());
        std::ifstream errors(root + "/errors");
        const std::string printed(std::istreambuf_iterator<char>(errors), {});
        EXPECT_EQ(WEXITSTATUS(status), 1) << command;
        EXPECT_THAT(printed, testing::HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
    }
}

TEST(FrameLoop, KeepsTheBeatButNeverHurriesAfterALateFrame) {
    // A frame stepped 3 ms late does not shift the beat, which is still counted from 1000. After
    // one stepped at 1500 the next comes no sooner than 1517, so lost frames are not made up in a
    // rush.
    EXPECT_EQ(nextFrameTime(1000ms, 1003ms), 1000ms + kFrameTime);
    for (const Millis stepped : {1020ms, 1033ms, 1500ms}) EXPECT_GE(nextFrameTime(1000ms, stepped), stepped + 17ms);
}

}  // namespace
}  // namespace dashlings::desktop
