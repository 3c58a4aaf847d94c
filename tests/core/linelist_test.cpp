#include "core/error.h"
#include "core/linelist.h"
#include "tests/support/expecterror.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace std::string_literals;
using zynor::LineList;
using zynor::test::ExpectError;

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    LineList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesTheLinesOfTheReadingRule)
{
    EXPECT_EQ(zynor::ReadLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitLines,
    ::testing::Values(
        SplitCase{"CrLf", "A\r\nB\r\nC", {"A", "B", "C"}},
        SplitCase{"FinalCrLfAddsNoLine", "A\r\nB\r\nC\r\n", {"A", "B", "C"}},
        SplitCase{"LoneLfAndLoneCr", "A\nB\rC", {"A", "B", "C"}},
        SplitCase{"LfCrIsTwoEnds", "A\n\rB", {"A", "", "B"}},
        SplitCase{"EmptyLinesKept", "A\r\n\r\nB\r\n\r\n", {"A", "", "B", ""}},
        SplitCase{"NulEndsTheText", "A\r\nB\0C\r\nD"s, {"A", "B"}},
        SplitCase{"Empty", "", {}},
        SplitCase{"LeadingNul", "\0A"s, {}},
        SplitCase{"OneLine", "only", {"only"}},
        SplitCase{"LoneLineEnd", "\r\n", {""}},
        SplitCase{"ByteOrderMarkKept", "\xEF\xBB\xBF" "A\r\nB", {"\xEF\xBB\xBF" "A", "B"}},
        SplitCase{"NothingTrimmed", " a \t\r\n\tb ", {" a \t", "\tb "}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule byte by byte, to check the block-wise search for line ends on
// lines far longer than the table's.
LineList PlainReadLines(const std::string& text)
{
    LineList lines;
    std::size_t p = 0;
    while (p < text.size() && text[p] != '\0') {
        std::string line;
        while (p < text.size() && text[p] != '\0' && text[p] != '\r' && text[p] != '\n')
            line += text[p++];
        lines.push_back(line);
        if (p < text.size() && text[p] == '\r')
            ++p;
        if (p < text.size() && text[p] == '\n')
            ++p;
    }
    return lines;
}

TEST(ReadLines, LongLinesFollowTheRule)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const std::size_t size = random() % 2000;
        // Line ends grow rarer from round to round; a NUL turns up now and then.
        const unsigned rarity = 2 + round % 120;
        for (std::size_t k = 0; k < size; ++k) {
            const unsigned roll = random() % (rarity * 40);
            text += roll == 0 ? '\0' : roll < 21 ? '\r' : roll < 40 ? '\n' : static_cast<char>('a' + roll % 26);
        }
        ASSERT_EQ(zynor::ReadLines(text), PlainReadLines(text)) << "round " << round;
    }
}

TEST(TextForm, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(zynor::TextForm({}), "");
    EXPECT_EQ(zynor::TextForm({""}), "\r\n");
    EXPECT_EQ(zynor::TextForm({"A", "B\xB3"}), "A\r\nB\xB3\r\n");
}

TEST(ReadWholeFile, MissingFileNamesThePath)
{
    const std::string path = "/nonexistent-folder/cytaty.dbc";
    ExpectError([&] { zynor::ReadWholeFile(path); }, "Cannot open file /nonexistent-folder/cytaty.dbc");
}

TEST(ReadWholeFile, FolderIsNotAFile)
{
    EXPECT_THROW(zynor::ReadWholeFile("/tmp"), zynor::Error);
}

} // namespace
