#include <csignal>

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
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool written = files.write(Documents, "data.txt", std::string(2000, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(files.read(Documents, "data.txt").text, "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents), {}), 1);
}

TEST_F(DiskFilesTest, WritesNowhereElse) {
    EXPECT_FALSE(files.write(Resource, "a.txt", ""));
    EXPECT_FALSE(files.write(Documents, "../a.txt", ""));
    EXPECT_FALSE(files.write(Documents, (scratch.path() / "a.txt").string(), ""));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace dashlings::desktop
