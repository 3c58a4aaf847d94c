#include "core/error.h"
#include "core/linelist.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using zynor::LineList;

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

TEST(TextForm, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(zynor::TextForm({}), "");
    EXPECT_EQ(zynor::TextForm({""}), "\r\n");
    EXPECT_EQ(zynor::TextForm({"A", "B\xB3"}), "A\r\nB\xB3\r\n");
}

TEST(ReadWholeFile, MissingFileNamesThePath)
{
    const std::string path = "/nonexistent-folder/cytaty.dbc";
    try {
        zynor::ReadWholeFile(path);
        FAIL() << "no error";
    } catch (const zynor::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot open file /nonexistent-folder/cytaty.dbc");
    }
}

TEST(ReadWholeFile, FolderIsNotAFile)
{
    EXPECT_THROW(zynor::ReadWholeFile("/tmp"), zynor::Error);
}

} // namespace
