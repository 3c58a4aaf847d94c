#include "core/baza.h"
#include "core/error.h"
#include "core/linelist.h"
#include "core/system.h"
#include "core/textbuffer.h"

#include "tests/support/expecterror.h"
#include "tests/support/hookguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

using zynor::test::ExpectError;

std::vector<std::string> LinesOf(const zynor::Baza& baza)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < baza.Count(); ++i)
        lines.emplace_back(baza.Line(i));
    return lines;
}

std::vector<std::string> LinesOfText(const std::string& text)
{
    zynor::Baza baza;
    baza.Assign(text);
    return LinesOf(baza);
}

using OwnCopyPieceGuard = zynor::test::HookGuard<zynor::OwnCopyPieceHook, &zynor::SetOwnCopyPieceHook>;

std::string Fixture(const char* name) { return std::string(ZYNOR_TEST_DATA) + "/" + name; }

struct LoadCase {
    const char* file;
    std::vector<std::string> lines;
    std::string counter;
};

class LoadFile : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFile, KeepsEveryLineAndCountsAllButTheClosingOne)
{
    zynor::Baza baza;
    baza.Load(Fixture(GetParam().file));
    EXPECT_EQ(LinesOf(baza), GetParam().lines);
    EXPECT_EQ(zynor::CounterText(baza), GetParam().counter);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadFile,
    ::testing::Values(
        LoadCase{"cytaty_crlf.dbc",
                 {"Kto rano wstaje, temu Pan B\xF3g daje.", "  Bez pracy nie ma ko\xB3" "aczy. ", ""},
                 "Cytat\xF3w w bazie: 2"},
        LoadCase{"pusty.dbc", {}, "Cytat\xF3w w bazie: -1"},
        LoadCase{"jedna_linia.dbc", {"jedna"}, "Cytat\xF3w w bazie: 0"},
        LoadCase{"bom_nul.dbc", {"\xEF\xBB\xBF" "A", "B"}, "Cytat\xF3w w bazie: 1"},
        LoadCase{"mieszane_konce.dbc", {"A", "", "B", "C"}, "Cytat\xF3w w bazie: 3"}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(LoadFile, MissingFileNamesThePathAndLeavesTheCollectionEmpty)
{
    zynor::Baza baza;
    baza.Load(Fixture("cytaty_crlf.dbc"));
    ASSERT_EQ(baza.Count(), 3u);
    const std::string path = Fixture("brak.dbc");
    ExpectError([&] { baza.Load(path); }, "Cannot open file " + path);
    EXPECT_EQ(baza.Count(), 0u);
    EXPECT_EQ(zynor::CounterText(baza), "Cytat\xF3w w bazie: -1");
}

// Opening a FIFO waits for a writer; the window must never wait, so anything
// but a regular file is refused as at once as a missing one.
TEST(LoadFile, NonRegularFilesAreRefusedWithoutWaiting)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string fifo = folder.File("cytaty.dbc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder.File("")}) {
        zynor::Baza baza;
        SCOPED_TRACE(path);
        ExpectError([&] { baza.Load(path); }, "Cannot open file " + path);
        EXPECT_EQ(baza.Count(), 0u);
    }
}

// A look at a FIFO that only a regular file would pass leaves the FIFO
// unopened: a writer waiting for its reader goes on waiting, and the reader
// that comes next (a tool reading its input as a stream) gets what it writes.
TEST(LoadFile, ALookAtAFifoLeavesItsWriterWaiting)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string fifo = folder.File("cytaty.dbc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> writerOn{false};
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        writerOn = true;
        out << "A\r\nB\r\n";
    });
    // Long enough for the writer to be waiting in its open.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zynor::TextBuffer mapped;
    EXPECT_FALSE(zynor::MapFileContents(fifo, mapped));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(writerOn);
    // A writer let on has written into the pipe that closed: no read can
    // get it any more, and a read would wait for the next writer.
    if (!writerOn) {
        EXPECT_EQ(zynor::ReadWholeFile(fifo, zynor::FileKind::AnyStream), "A\r\nB\r\n");
    }
    writer.join();
}

// The quote file is mapped, then copied into the collection's own memory:
// after that, nothing done to the file reaches the collection.
TEST(LoadFile, OwnCopyOutlivesChangesToTheFile)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string path = folder.File("cytaty.dbc");
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i) {
        lines.push_back("Cytat numer " + std::to_string(i) + " z\xB3ota my\x9Cl");
        text += lines.back() + "\r\n";
    }
    lines.emplace_back();
    text += "\r\n";
    zynor::test::WriteBytes(path, text);

    zynor::Baza baza;
    baza.Load(path);
    baza.KeepOwnCopy();
    EXPECT_FALSE(baza.WaitForOwnCopy());
    zynor::test::WriteBytes(path, std::string(text.size(), 'Z'));
    EXPECT_EQ(LinesOf(baza), lines);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(LinesOf(baza), lines);
}

// Until its own copy is complete, the collection shows a file written in
// place through the mapping: old line boundaries over new bytes, or zeros
// where a file cut short lost its tail. The copy finds the file changed and
// the collection then holds one version of it whole, found anew, whenever
// the write came: before the copy, between two of its pieces, or as it ends.
// A file put in its place by rename is another file and changes nothing.
TEST(LoadFile, AFileWrittenInPlaceIsTakenWholeAsItIsAfterwards)
{
    // Lines of different lengths, so the old boundaries fall inside new
    // lines; more than one piece of the copy.
    const auto version = [](const std::string& word, int count) {
        std::string text;
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(word + " " + std::to_string(i * 7919LL % 100003));
            text += lines.back() + "\r\n";
        }
        lines.emplace_back();
        return std::pair{text + "\r\n", lines};
    };
    const auto [oldText, oldLines] = version("Dawny cytat o mi\xB3o\x9C" "ci", 300000);
    const auto [newText, newLines] = version("Nowy", 200000);
    enum class When { BeforeTheCopy, DuringTheCopy, Never };
    struct Case {
        const char* name;
        When when;
        std::function<void(const std::string&)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rewritten before", When::BeforeTheCopy, [&](const std::string& p) { zynor::test::WriteBytes(p, newText); },
         newLines},
        {"rewritten during", When::DuringTheCopy, [&](const std::string& p) { zynor::test::WriteBytes(p, newText); },
         newLines},
        {"cut short before", When::BeforeTheCopy, [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 0), 0); },
         LinesOfText("")},
        {"cut short during", When::DuringTheCopy,
         [&](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 1000), 0); },
         LinesOfText(oldText.substr(0, 1000))},
        {"replaced by rename", When::BeforeTheCopy,
         [&](const std::string& p) {
             zynor::test::WriteBytes(p + ".nowy", newText);
             ASSERT_EQ(::rename((p + ".nowy").c_str(), p.c_str()), 0);
         },
         oldLines},
        {"left alone", When::Never, [](const std::string&) {}, oldLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zynor::test::TempFolder folder("zynor-baza");
        const std::string path = folder.File("cytaty.dbc");
        zynor::test::WriteBytes(path, oldText);
        zynor::Baza baza;
        baza.Load(path);
        ASSERT_EQ(baza.Count(), oldLines.size());
        if (c.when == When::BeforeTheCopy)
            c.change(path);
        std::optional<OwnCopyPieceGuard> slowed;
        if (c.when == When::DuringTheCopy)
            slowed.emplace([&](std::size_t piece) {
                if (piece == 1)
                    c.change(path);
            });
        std::atomic<bool> finished{false};
        baza.KeepOwnCopy([&] { finished = true; });
        EXPECT_EQ(baza.WaitForOwnCopy(), c.when != When::Never && c.expected != oldLines);
        EXPECT_TRUE(finished);
        EXPECT_EQ(LinesOf(baza), c.expected);
        EXPECT_EQ(zynor::CounterText(baza),
                  "Cytat\xF3w w bazie: " + std::to_string(static_cast<long long>(c.expected.size()) - 1));
    }
}

// A load started ahead is taken by the next load of its path, its failure
// included, and only once; a load of another path reads that path.
TEST(LoadFile, APreloadIsTakenOnceByTheLoadOfItsPath)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string later = folder.File("pozniej.dbc");
    const std::string other = folder.File("inny.dbc");
    zynor::test::WriteBytes(other, "Inny\r\n\r\n");

    zynor::PreloadCollection(later);
    zynor::Baza baza;
    baza.Load(other);
    EXPECT_EQ(LinesOf(baza), (std::vector<std::string>{"Inny", ""}));
    ExpectError([&] { baza.Load(later); }, "Cannot open file " + later);
    EXPECT_EQ(baza.Count(), 0u);

    zynor::test::WriteBytes(later, "A\r\nB\r\n\r\n");
    baza.Load(later);
    EXPECT_EQ(LinesOf(baza), (std::vector<std::string>{"A", "B", ""}));
}

// A command-line tool may be given a pipe on purpose and reads it to its end.
TEST(ReadWholeFile, AStreamIsReadWhenAskedFor)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string fifo = folder.File("wejscie");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "A\r\nB\r\n"; });
    const std::string text = zynor::ReadWholeFile(fifo, zynor::FileKind::AnyStream);
    writer.join();
    EXPECT_EQ(text, "A\r\nB\r\n");
}

// Another program may cut a mapped file short. A read past its new end then
// faults; the program is not to crash: the window reads zeros there, and a
// tool that asked for it ends with a message and its error status.
TEST(MapFileContents, AFileCutShortReadsAsZeros)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string path = folder.File("cytaty.dbc");
    zynor::test::WriteBytes(path, std::string(1 << 16, 'x'));
    zynor::TextBuffer contents;
    ASSERT_TRUE(zynor::MapFileContents(path, contents));
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const std::string_view text = contents.View();
    EXPECT_EQ(text.size(), 1u << 16);
    EXPECT_EQ(text.front(), '\0');
    EXPECT_EQ(text.back(), '\0');
}

TEST(MapFileContentsDeathTest, AToolThatAsksEndsWithAMessage)
{
    zynor::test::TempFolder folder("zynor-baza");
    const std::string path = folder.File("cytaty.dbc");
    zynor::test::WriteBytes(path, std::string(1 << 16, 'x'));
    EXPECT_EXIT(
        {
            zynor::EndOnMappedFileFault("the file changed\n", 2);
            zynor::TextBuffer contents;
            if (!zynor::MapFileContents(path, contents))
                std::_Exit(7);
            if (::truncate(path.c_str(), 0) != 0)
                std::_Exit(8);
            volatile char last = contents.View().back();
            (void)last;
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(2), "the file changed");
}

TEST(Line, OutsideTheCollectionIsAListError)
{
    zynor::Baza baza;
    baza.Assign("A\r\nB\r\n");
    EXPECT_EQ(baza.Line(1), "B");
    for (std::size_t index : {2u, 100u}) {
        SCOPED_TRACE(index);
        ExpectError([&] { (void)baza.Line(index); },
                    "List index out of bounds (" + std::to_string(index) + ")");
    }
    EXPECT_THROW((void)zynor::Baza().Line(0), zynor::Error);
}

TEST(Assign, ReplacesTheContentAndSpansPointIntoOneBuffer)
{
    zynor::Baza baza;
    baza.Assign("stare\r\n");
    baza.Assign("x\ny\0z"s);
    EXPECT_EQ(LinesOf(baza), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(baza.Spans()[1].offset, 2u);
    EXPECT_EQ(baza.LineUnchecked(1).data(), baza.Text().data() + 2);
}

} // namespace
