/*
 * Runs the course tool as a child process through the shell and checks its printed text and its
 * exit.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <unistd.h>

namespace dashlings {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Outcome {
    std::string output;
    bool succeeded = false;
};

Outcome runTool(const std::string& arguments) {
    Outcome outcome;
    // The error stream is joined to the output, so the message of a failing run can be checked
    // too.
    FILE* pipe = popen(("'" DASHLINGS_COURSE_TOOL "' " + arguments + " 2>&1").c_str(), "r");
    for (int c; (c = std::fgetc(pipe)) != EOF;) outcome.output += static_cast<char>(c);
    // `pclose` gives 0 only for a tool that ended normally with exit code 0.
    outcome.succeeded = pclose(pipe) == 0;
    return outcome;
}

TEST(CourseTool, ListsTheRecordsInBuildOrderAndDrawsThem) {
    // The process id keeps test runs at the same time apart.
    const auto picture = std::filesystem::temp_directory_path() / ("course-" + std::to_string(getpid()) + ".png");
    const Outcome outcome = runTool("13 --picture '" + picture.string() + "'");
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_THAT(outcome.output, StartsWith("block\tfloor\t1414\t1711\n"));
    EXPECT_THAT(outcome.output, HasSubstr("\nwall\t-\t4980\t1513\nblock\tiwa2\t4958\t1382\n"));
    EXPECT_THAT(outcome.output, HasSubstr("\nkoi\t-\t1158\t1664\nmoving-obstacle\tblock2\t3706\t1179\n"));
    // `remove` returns true only if the file was there, so this proves the drawing and tidies up.
    EXPECT_TRUE(std::filesystem::remove(picture));
}

TEST(CourseTool, FailsForAStageWithoutACourse) {
    const Outcome outcome = runTool("4");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_THAT(outcome.output, HasSubstr("stage 4 has no course"));
}

}  // namespace
}  // namespace dashlings
