/*
 * Tests the reading, writing and clearing up of files in a scratch folder on the real disk. The
 * main rule is that a write replaces a file as a whole or leaves it alone: new content goes into a
 * draft ending in .new, and drafts left behind are removed when DiskFiles is next made.
 */
#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "desktop/services/disk_files.h"
#include "support/scratch_directory.h"

namespace dashlings::desktop {
namespace {

using enum Directory;
using enum FileContent::Status;

struct DiskFilesTest : testing::Test {
    test::ScratchDirectory scratch;
    std::filesystem::path documents = scratch.path() / "documents";
    DiskFiles files{scratch.path() / "assets", documents};
};

TEST_F(DiskFilesTest, TellsAMissingFileFromAnUnreadableOne) {
    // The zeros must not end the text early, and the length shows that long files are read to the
    // end.
    const std::string text = std::string(40000, '\0') + "end";
    ASSERT_TRUE(files.write(Documents, "data.txt", text));
    EXPECT_EQ(files.read(Documents, "data.txt").text, text);
    EXPECT_EQ(files.read(Temporary, "data.txt").status, Missing);
    std::filesystem::create_directory(documents / "folder.txt");
    EXPECT_EQ(files.read(Documents, "folder.txt").status, Unreadable);
}

TEST_F(DiskFilesTest, AWriteThatFailsHalfwayLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(files.write(Documents, "data.txt", "old"));
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{1000, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which would end the test program. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool written = files.write(Documents, "data.txt", std::string(2000, 'x'));
    // The limit holds for the whole process, so it is lifted before anything else is written. Just
    // the soft limit was lowered, which may be raised again without special rights.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(files.read(Documents, "data.txt").text, "old");
    // One entry means that the draft of the failed write is gone as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents), {}), 1);
}

TEST_F(DiskFilesTest, DraftsOfAKilledRunAreRemovedAtTheNextStart) {
    ASSERT_TRUE(files.write(Documents, "data.txt", "kept"));
    ASSERT_TRUE(files.write(Temporary, "shot.txt", "kept"));
    const std::string names[] = {"data.txt.new", "player.txt.damaged2.new", "tmp/shot.txt.new", "notes.new"};
    for (const std::string& name : names) std::ofstream(documents / name) << "half";

    // Making the object does the clearing; nothing needs to be called.
    const DiskFiles again{scratch.path() / "assets", documents};
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents), {}), 3) << "data.txt, notes.new and tmp";
    EXPECT_TRUE(std::filesystem::exists(documents / "notes.new")) << "not one of the game's";
    EXPECT_TRUE(std::filesystem::exists(documents / "tmp/shot.txt"));
    EXPECT_FALSE(std::filesystem::exists(documents / "tmp/shot.txt.new"));
}

TEST_F(DiskFilesTest, WritesNowhereElse) {
    EXPECT_FALSE(files.write(Resource, "a.txt", ""));
    EXPECT_FALSE(files.write(Documents, "../a.txt", ""));
    // Joined to a folder with `/`, an absolute path would replace it, so it must be refused like
    // the way up through "..".
    EXPECT_FALSE(files.write(Documents, (scratch.path() / "a.txt").string(), ""));
    // Not even the documents folder exists: neither making DiskFiles nor a refused write creates
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace dashlings::desktop
