/*
 * Pins down the edge cases of the text, file and dump helpers: empty, missing, cut and nested
 * input. The file tests use headless files, where a read can itself change what the next read
 * finds.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "frame/util/local_files.h"
#include "frame/util/text.h"
#include "frame/util/values.h"
#include "support/headless_services.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAre;

TEST(TextTest, ExplodeKeepsEmptyPieces) {
    EXPECT_THAT(explode(",", "a,,b,"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(explode("..", "..a.b"), ElementsAre("", "a.b"));
    EXPECT_THAT(explode(",", ""), ElementsAre(""));
    // An empty separator splits nothing and gives the whole text as one piece.
    EXPECT_THAT(explode("", "ab"), ElementsAre("ab"));
}

TEST(TextTest, SubStringFallsBackToTheWholeText) {
    EXPECT_EQ(subString("'a' 'b'", "'", "'"), "a");
    // Positions count from 1: the fifth character is the quote before b. Counted from 0, the
    // search would start at b and find no pair.
    EXPECT_EQ(subString("'a' 'b'", "'", "'", 5), "b");
    EXPECT_EQ(subString(")a(", "(", ")"), ")a(");
}

TEST(TextTest, CharactersAreCountedByTheirFirstBytes) {
    // A character cut short at the end counts as one, and so does each stray byte that can start
    // none.
    const std::pair<std::string, int> cases[] = {{"", 0},  {"abc", 3},       {"éあん", 3},
                                                 {"😀", 1}, {"a\xE3\x81", 2}, {"\x80\xFF", 2}};
    for (const auto& [text, length] : cases) EXPECT_EQ(utf8len(text), length) << text;
}

TEST(LocalFilesTest, ReadingAMissingFileLeavesAnEmptyOne) {
    HeadlessFiles files;
    EXPECT_FALSE(seekFile(files, "a", Directory::Temporary));
    // The first read reports the file missing but creates it, so the second finds an empty one.
    EXPECT_EQ(dataLoadTmp(files, "a").status, FileContent::Status::Missing);
    EXPECT_EQ(dataLoadTmp(files, "a").status, FileContent::Status::Read);
    EXPECT_TRUE(seekFile(files, "a", Directory::Temporary));
    EXPECT_FALSE(seekFile(files, "a"));
}

TEST(LocalFilesTest, CsvHasNoQuotingNoTrimmingAndNoEmptyLines) {
    HeadlessFiles files;
    EXPECT_FALSE(csvLoad(files, "a"));
    EXPECT_EQ(csvLoad(files, "a"), CsvRows{});
    // Three rows go out and two come back: the empty row is written as an empty line, which
    // reading skips. The space and the carriage return survive.
    csvSave(files, "a", {{"word"}, {}, {" 1", "2\r"}});
    EXPECT_EQ(files.resources["a"], "word\n\n 1,2\r");
    EXPECT_EQ(csvLoad(files, "a"), (CsvRows{{"word"}, {" 1", "2\r"}}));
}

TEST(ValuesTest, DumpsShowKeysKindsAndNesting) {
    // `var_dump` puts nested values first and the plain ones together on one line; `pr` keeps the
    // order of the keys, one to a line. List items count from 1.
    const auto value = R"({"a": 1, "b": [true], "c": "x"})"_json;
    EXPECT_EQ(var_dump(value),
              "[1](array) = {\n\t[b](array) = {\n\t\t[1](boolean) => true\n\t}\n"
              "\t[a](number) => 1, [c](string) => x\n}");
    EXPECT_EQ(pr(value),
              "[1](array) = {\n\t[a](number) => 1\n\t[b](array) = {\n\t\t[1](boolean) => true\n\t}\n"
              "\t[c](string) => x\n}");
    EXPECT_EQ(var_dump(nullptr), "nil");
    EXPECT_EQ(var_dump("x"), "[string] = x");
}

}  // namespace
}  // namespace dashlings::test
