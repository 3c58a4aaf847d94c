#include "platform/profile.h"

#include "core/error.h"
#include "core/linelist.h"

#include "tests/support/expecterror.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using zynor::FindProfileValue;
using zynor::ProfileChanges;
using zynor::ProfileFile;
using zynor::SetProfileValue;

const std::string kFixture = std::string(ZYNOR_TEST_DATA) + "/profile-windows.ini";

std::string Fixture() { return zynor::ReadWholeFile(kFixture); }

// text with the first occurrence of from replaced by to; fails the test when
// from is not there, so an expected text cannot silently equal the fixture.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string Utf16File(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

using zynor::test::FilesIn;
using zynor::test::ExpectError;
using zynor::test::TempFolder;
using zynor::test::WriteBytes;

struct ReadCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(Profile, ReadsAWindowsWrittenFileAsTheProfileFunctionsDo)
{
    const std::string text = Fixture();
    const ReadCase cases[] = {
        {"MainFrm", "left", "315"},               // the first of two sections named alike
        {"mainfrm", "TOP", "250"},                // names in any case, blanks around '=' and after
        {"MainFrm", "width", "616"},              // an indented key
        {"MainFrm", "height", "518"},             // tabs around '='
        {"MainFrm", "window_state", std::nullopt}, // a key line without '='
        {"MainFrm", "color", std::nullopt},        // only in the later duplicate section
        {"MainFrm", "orphan", std::nullopt},       // a key before any section
        {"Wyniki_font", "face", "Times New Roman"}, // a blank-padded section name, a quoted value
        {"WYNIKI_FONT", "size", "12"},
        {"Wyniki_font", "color", std::nullopt},   // commented out
        {"Wyniki_font", ";color", std::nullopt},  // a comment is no key
        {"Wyniki_font", "bold", "1"},
        {"konfiguracja", "Wyniki-height", "140"}, // the first of two keys named alike
        {"LOOpa_font", "face", "Courier New"},    // single quotes
        {"LOOpa_font", "italic", "1"},            // the last line, without a line break
        {"Brak", "left", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindProfileValue(text, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(Profile, ValueRules)
{
    struct Case {
        std::string text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"[s]\nk=\"\"\n", ""},
        {"[s]\nk=\"\n", "\""},           // a lone quote stays
        {"[s]\nk=\"a'\n", "\"a'"},        // quotes that do not match stay
        {"[s]\nk=''a''\n", "'a'"},        // only one pair goes
        {"[s]\nk= \"a b\" \n", "a b"},
        {"[s]\nk=a=b\n", "a=b"},          // split at the first '='
        {"[s]\nk=\n", ""},
        {"[s]\rk=1\r", "1"},              // lone CRs end lines
        {"[s]\n\rk=1", "1"},              // LF CR is two line ends
        {"[s]]\nk=1\n", std::nullopt},    // the name runs to the last ']'
        {"[s] x ]\nk=1\n", std::nullopt},
        {"[s\nk=1\n", std::nullopt},      // no ']': no section
        {"[s]trailing\nk=1\n", "1"},
        {"\t[s]\n\tk\t=\t1\t\n", "1"},
        {"[s]\n;k=1\nk=2\n", "2"},
        {"[t]\nk=1\n[s]\nK=2\n", "2"},
        {"[s]\n[t]\nk=1\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindProfileValue(c.text, "s", "k"), c.expected) << c.text;

    const std::string longValue(3000, 'x');
    EXPECT_EQ(FindProfileValue("[s]\r\nk=" + longValue + "\r\n", "s", "k"), std::string(2047, 'x'));
    EXPECT_EQ(FindProfileValue("[s]\r\nk=\"" + longValue + "\"\r\n", "s", "k"), std::string(2047, 'x'));
}

TEST(Profile, WritingOneKeyKeepsEveryOtherByte)
{
    const std::string text = Fixture();
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        {"replaced in place, spelling and blanks kept", "MAINFRM", "top", "7",
         Replaced(text, "Top = 250 \r\n", "Top = 7 \r\n")},
        {"a key line without '=' gets its value", "MainFrm", "Window_State", "2",
         Replaced(text, "window_state\r\n", "window_state=2\r\n")},
        {"the first of two keys", "konfiguracja", "WYNIKI-HEIGHT", "100",
         Replaced(text, "Wyniki-height=140", "Wyniki-height=100")},
        {"a new key after the section's last line", "MainFrm", "color", "5",
         Replaced(text, "518\r\n\r\n", "518\r\ncolor=5\r\n\r\n")},
        {"after a comment that ends the section", "wyniki_font", "italic", "1",
         Replaced(text, ";color=255\r\n", ";color=255\r\nitalic=1\r\n")},
        {"into the last section, which lacks a line break", "LOOpa_font", "underline", "0",
         text + "\r\nunderline=0\r\n"},
        {"a new section at the end", "Nowa", "k", "v", text + "\r\n[Nowa]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetProfileValue(text, c.section, c.key, c.value), c.expected) << c.what;
        EXPECT_EQ(FindProfileValue(c.expected, c.section, c.key), c.value) << c.what;
    }
}

TEST(Profile, WritingIntoSmallTexts)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", "[s]\r\nk=v\r\n"},
        {"[s]", "[s]\r\nk=v\r\n"},
        {"[s]\n", "[s]\nk=v\r\n"},
        {"[s]\rk=1\r", "[s]\rk=v\r"},
        {"a=1\n\n", "a=1\n\n[s]\r\nk=v\r\n"},
        {"[s]\nk=1\n", "[s]\nk=v\n"},
        {"[s]\nk=\n", "[s]\nk=v\n"},
        {"[S]\n\n\n[t]\n", "[S]\nk=v\r\n\n\n[t]\n"},
        // A NUL ends no more than its line's value: the lines after it count
        // and the new section goes after them.
        {std::string("[t]\r\n\0junk", 10), std::string("[t]\r\n\0junk\r\n[s]\r\nk=v\r\n", 22)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetProfileValue(c.text, "s", "k", "v"), c.expected) << c.text;
        EXPECT_EQ(FindProfileValue(c.expected, "s", "k"), "v") << c.text;
    }
}

TEST(ProfileFile, ReadsAndWritesThroughTheFile)
{
    TempFolder folder("zynor-profile");
    const std::string path = folder.File("konfiguracja.ini");
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString("s", "k", "domyslna"), "domyslna"); // no file yet

    file.WriteString("s", "k", "1");
    file.WriteString("t", "k", "2");
    file.WriteString("s", "k", "3");
    file.WriteString("s", "l", "4");
    EXPECT_EQ(zynor::ReadWholeFile(path), "[s]\r\nk=3\r\nl=4\r\n[t]\r\nk=2\r\n");
    EXPECT_EQ(file.ReadString("S", "K", "x"), "3");
    EXPECT_EQ(file.ReadString("t", "k", "x"), "2");
    EXPECT_EQ(file.ReadString("t", "missing", "x"), "x");

    const std::string fixtureCopy = folder.File("windows.ini");
    WriteBytes(fixtureCopy, Fixture());
    ProfileFile(fixtureCopy).WriteString("MainFrm", "left", "-4");
    EXPECT_EQ(zynor::ReadWholeFile(fixtureCopy), Replaced(Fixture(), "left=315", "left=-4"));
}

TEST(ProfileFile, ReadsNeverFail)
{
    TempFolder folder("zynor-profile");
    EXPECT_EQ(ProfileFile(folder.File("missing/x.ini")).ReadString("s", "k", "d"), "d");
    EXPECT_EQ(ProfileFile(folder.File("")).ReadString("s", "k", "d"), "d"); // a folder
    EXPECT_EQ(ProfileFile("/dev/full").ReadString("s", "k", "d"), "d");     // endless zeros
}

TEST(ProfileFile, FailedWritesChangeNothingAndNameThePath)
{
    TempFolder folder("zynor-profile");
    const std::string readOnly = folder.File("readonly.ini");
    WriteBytes(readOnly, Fixture());
    ::chmod(readOnly.c_str(), 0444);

    const std::string paths[] = {
        readOnly,
        folder.File("missing/konfiguracja.ini"),
        "/proc/zynor-konfiguracja.ini", // a folder nobody may write, root included
        "/dev/full",
    };
    // One key on its own, and many gathered into one replace.
    const std::function<void(const std::string&)> writes[] = {
        [](const std::string& path) { ProfileFile(path).WriteString("MainFrm", "left", "1"); },
        [](const std::string& path) {
            ProfileChanges changes(path);
            changes.WriteString("MainFrm", "left", "1");
            changes.WriteString("MainFrm", "top", "2");
            changes.Commit();
        },
    };
    for (const auto& write : writes) {
        for (const auto& path : paths) {
            SCOPED_TRACE(path);
            ExpectError([&] { write(path); }, "Unable to write to " + path);
        }
    }
    EXPECT_EQ(zynor::ReadWholeFile(readOnly), Fixture());
    EXPECT_FALSE(fs::exists(folder.File("missing")));
    // The read-only file and the lock beside it.
    EXPECT_EQ(FilesIn(folder.File("")), 2u)
        << "a temporary file was left behind";
}

// The writes of a close gathered in memory leave the file byte for byte as
// the same writes one replace each would, on files where a shortcut would
// differ: a Windows-written file, duplicate sections and keys, no closing
// line break, LF line ends, and a UTF-16 file whose characters outside
// Windows-1250 stand between the keys written.
TEST(ProfileChanges, EndsAsTheSingleWritesWould)
{
    struct Write {
        std::string section, key, value;
    };
    std::vector<Write> close = {{"MainFrm", "left", "-4"}, {"MainFrm", "top", "250"},
                                {"MainFrm", "width", "700"}, {"MainFrm", "height", "518"},
                                {"MainFrm", "window_state", "0"}, {"konfiguracja", "Wyniki-height", "133"}};
    for (const char* section : {"Wyniki_font", "LOOpa_font"})
        for (const char* key : {"face", "size", "color", "bold", "italic", "underline"})
            close.push_back({section, key, std::string(key) == "face" ? "\xA3\xF3" "d\x9F Sans" : "-11"});
    close.push_back({"konfiguracja", "fold_polish", "1"});

    const std::string texts[] = {
        "",
        Fixture(),
        "[mainfrm]\r\n left = 5 \r\n[MainFrm]\r\ntop=1\r\n;c\r\n[konfiguracja]\r\nWyniki-height",
        "[Wyniki_font]\nface=Arial\nsize=8\n\n[inne]\nk=v\n",
        Utf16File(u"[MainFrm]\r\nleft=1\r\n; \u0436\u4E2D\r\n[Wyniki_font]\r\nface=\u0141\u00F3d\u017A\r\n"
                  u"; \u263A\r\n[konfiguracja]\r\nfold_polish=0\r\n"),
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        TempFolder folder("zynor-profile");
        const std::string single = folder.File("single.ini");
        const std::string gathered = folder.File("gathered.ini");
        if (i > 0) {
            WriteBytes(single, texts[i]);
            WriteBytes(gathered, texts[i]);
        }
        ProfileFile file(single);
        for (const Write& write : close)
            file.WriteString(write.section, write.key, write.value);

        ProfileChanges changes(gathered);
        for (const Write& write : close)
            changes.WriteString(write.section, write.key, write.value);
        EXPECT_EQ(zynor::test::ReadBytes(gathered), i > 0 ? texts[i] : std::string()) << "written before Commit";
        changes.Commit();
        EXPECT_EQ(zynor::ReadWholeFile(gathered), zynor::ReadWholeFile(single)) << "text " << i;
    }
}

// Two programs that read, change and replace the file at the same moment
// take turns under the lock: each finds the other's keys and keeps them, and
// the keys both write hold one program's values whole.
TEST(ProfileChanges, TwoProgramsWritingTogetherLoseNothing)
{
    TempFolder folder("zynor-profile");
    const std::string path = folder.File("konfiguracja.ini");
    constexpr int kRounds = 20;
    const char* shared[] = {"left", "top", "width", "height", "window_state"};
    // Appended, not "k" + std::to_string(round): GCC 12 at -O2 takes that
    // operator+ for an overlapping copy (a false -Wrestrict).
    const auto roundKey = [](int round) { return std::string("k").append(std::to_string(round)); };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const std::string who = child == 0 ? "drugi" : "pierwszy";
    try {
        for (int round = 0; round < kRounds; ++round) {
            ProfileChanges changes(path);
            changes.WriteString(who, roundKey(round), "1");
            for (const char* key : shared)
                changes.WriteString("MainFrm", key, who);
            // Time for the other program to read the file meanwhile.
            ::usleep(2000);
            changes.Commit();
        }
    } catch (const zynor::Error&) {
        if (child == 0)
            ::_exit(1);
        throw;
    }
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string text = zynor::ReadWholeFile(path);
    for (const char* program : {"pierwszy", "drugi"})
        for (int round = 0; round < kRounds; ++round)
            EXPECT_EQ(FindProfileValue(text, program, roundKey(round)), "1") << program << round;
    const auto last = FindProfileValue(text, "MainFrm", "left");
    for (const char* key : shared)
        EXPECT_EQ(FindProfileValue(text, "MainFrm", key), last) << key;
}

// A NUL ends the value it stands in; the lines after it still count.
TEST(Profile, ANulEndsItsValueOnly)
{
    using namespace std::string_literals;
    const std::string text = "[a]\r\nface=Arial \0reszta\r\nsize=\0\r\nbold=1\r\n[b]\r\nk=2\r\n"s;
    EXPECT_EQ(FindProfileValue(text, "a", "face"), "Arial");
    EXPECT_EQ(FindProfileValue(text, "a", "size"), "");
    EXPECT_EQ(FindProfileValue(text, "a", "bold"), "1");
    EXPECT_EQ(FindProfileValue(text, "b", "k"), "2");
    EXPECT_EQ(SetProfileValue(text, "b", "k", "3"), "[a]\r\nface=Arial \0reszta\r\nsize=\0\r\nbold=1\r\n[b]\r\nk=3\r\n"s);
}

// A settings file saved as "Unicode" by a Windows editor: read as its text,
// written back as UTF-16LE with only the one place changed, so characters
// Windows-1250 cannot hold survive in the other lines.
TEST(ProfileFile, ReadsAndWritesAUtf16File)
{
    TempFolder folder("zynor-profile");
    const std::string path = folder.File("konfiguracja.ini");
    WriteBytes(path, Utf16File(u"; \u017C\u00F3\u0142w \u0436\r\n[MainFrm]\r\nleft=315\r\n"
                               u"[Wyniki_font]\r\nface=\u0141\u00F3d\u017A Sans\r\n"));
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString("mainfrm", "left", "x"), "315");
    EXPECT_EQ(file.ReadString("Wyniki_font", "face", "x"), "\xA3\xF3" "d\x9F Sans");

    file.WriteString("MainFrm", "left", "-4");
    file.WriteString("MainFrm", "top", "7");
    file.WriteString("LOOpa_font", "face", "\xA3\xF3" "d\x9F");
    EXPECT_EQ(zynor::ReadWholeFile(path),
              Utf16File(u"; \u017C\u00F3\u0142w \u0436\r\n[MainFrm]\r\nleft=-4\r\ntop=7\r\n"
                        u"[Wyniki_font]\r\nface=\u0141\u00F3d\u017A Sans\r\n"
                        u"[LOOpa_font]\r\nface=\u0141\u00F3d\u017A\r\n"));
}

// A UTF-8 byte-order mark is no mark to the rules: it belongs to the first
// line, so the section named there is not found, as on Windows.
TEST(ProfileFile, AUtf8MarkStaysPartOfTheFirstLine)
{
    TempFolder folder("zynor-profile");
    const std::string path = folder.File("konfiguracja.ini");
    WriteBytes(path, "\xEF\xBB\xBF[MainFrm]\r\nleft=1\r\n[b]\r\nk=2\r\n");
    EXPECT_EQ(ProfileFile(path).ReadString("MainFrm", "left", "d"), "d");
    EXPECT_EQ(ProfileFile(path).ReadString("b", "k", "d"), "2");
}

// A FIFO would block a reader for ever; it reads as no file and is not replaced.
TEST(ProfileFile, AFifoNeitherBlocksNorIsReplaced)
{
    TempFolder folder("zynor-profile");
    const std::string fifo = folder.File("konfiguracja.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ProfileFile(fifo).ReadString("MainFrm", "left", "d"), "d");
    EXPECT_THROW(ProfileFile(fifo).WriteString("MainFrm", "left", "1"), zynor::Error);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
