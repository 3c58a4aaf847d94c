#include "frmutils/config.h"

#include "core/error.h"
#include "core/linelist.h"

#include "tests/support/expecterror.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace zynor;

using zynor::test::ExpectError;
using zynor::test::TempFolder;
using zynor::test::WriteBytes;

TEST(ConfigInt, TheIntegerRule)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"0x0C", 12}, {"0X0C", 12}, {"$C", 12}, {"xC", 12}, {"Xc", 12}, {"012", 12},
        {" 12", 12}, {"   -12", -12}, {"+12", 12}, {"-0", 0},
        {"2147483647", 2147483647}, {"+2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"00000000002147483647", 2147483647},
        {"$FFFFFFFF", -1}, {"$80000008", -2147483640}, {"0x7fffffff", 2147483647}, {"$000000000001", 1},
        // Everything else is not a number.
        {"\t12", std::nullopt}, {"12 ", std::nullopt}, {"12abc", std::nullopt}, {"-$C", std::nullopt},
        {"+0x1", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt},
        {"0x", std::nullopt}, {"x", std::nullopt}, {"- 1", std::nullopt}, {"--1", std::nullopt},
        {"1.5", std::nullopt}, {"0x0x1", std::nullopt}, {"$G", std::nullopt},
        {"2147483648", std::nullopt}, {"+2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt}, {"99999999999999999999999", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseConfigInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ConfigInt, ReadsAndWritesInTheSectionKonfiguracja)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    EXPECT_EQ(ReadConfigInt("Wyniki-height", 100, file), 100);

    WriteConfigInt("Wyniki-height", 133, file);
    WriteConfigInt("ujemna", -2147483647 - 1, file);
    EXPECT_EQ(ReadWholeFile(file), "[konfiguracja]\r\nWyniki-height=133\r\nujemna=-2147483648\r\n");
    EXPECT_EQ(ReadConfigInt("wyniki-HEIGHT", 100, file), 133);
    EXPECT_EQ(ReadConfigInt("ujemna", 0, file), -2147483647 - 1);

    WriteBytes(file, "[konfiguracja]\r\nWyniki-height=12abc\r\n[MainFrm]\r\nx=5\r\n");
    EXPECT_EQ(ReadConfigInt("Wyniki-height", 100, file), 100);
    EXPECT_EQ(ReadConfigInt("x", 100, file), 100);
}

TEST(FontDescription, MissingFileOrSectionGivesANewFont)
{
    TempFolder folder("zynor-config");
    const FontDescription font = LoadFontDescription(folder.File("brak.ini"), "Wyniki_font");
    EXPECT_EQ(font.face, "MS Sans Serif");
    EXPECT_EQ(font.size, 8);
    EXPECT_EQ(font.color, -2147483640);
    EXPECT_FALSE(font.bold || font.italic || font.underline);

    const std::string file = folder.File("tylko-mainfrm.ini");
    WriteBytes(file, "[MainFrm]\r\nleft=1\r\n");
    EXPECT_EQ(LoadFontDescription(file, "LOOpa_font"), FontDescription());
}

TEST(FontDescription, ReadsEachKeyByItsRule)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    WriteBytes(file, "[Wyniki_font]\r\n"
                     "face=\r\n"      // empty: the face stays
                     "size=0x0C\r\n"
                     "color=255\r\n"
                     "bold=0x1\r\n"    // exactly 1, written in hex
                     "italic=2\r\n"
                     "underline=-1\r\n"
                     "[LOOpa_font]\r\n"
                     "face=A face name that is longer than thirty-one bytes\r\n"
                     "size=12abc\r\n"
                     "color=-2147483640\r\n"
                     "underline=1\r\n");
    FontDescription expected;
    expected.size = 12;
    expected.color = 255;
    expected.bold = true;
    EXPECT_EQ(LoadFontDescription(file, "Wyniki_font"), expected);

    expected = FontDescription();
    expected.face = "A face name that is longer than";
    expected.underline = true;
    EXPECT_EQ(LoadFontDescription(file, "LOOpa_font"), expected);
}

TEST(FontDescription, RoundTripsInKeyOrder)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    FontDescription list;
    list.face = "Times New Roman";
    list.size = -11; // a font given by its cell height
    list.color = 255;
    list.bold = list.italic = list.underline = true;
    const FontDescription preview{"\xA3\xF3""d\x9F", 12, -2147483640, false, true, false}; // "Łódź"
    SaveFontDescription(list, file, "Wyniki_font");
    SaveFontDescription(preview, file, "LOOpa_font");
    EXPECT_EQ(ReadWholeFile(file), "[Wyniki_font]\r\nface=Times New Roman\r\nsize=-11\r\ncolor=255\r\n"
                                   "bold=1\r\nitalic=1\r\nunderline=1\r\n"
                                   "[LOOpa_font]\r\nface=\xA3\xF3""d\x9F\r\nsize=12\r\ncolor=-2147483640\r\n"
                                   "bold=0\r\nitalic=1\r\nunderline=0\r\n");
    EXPECT_EQ(LoadFontDescription(file, "Wyniki_font"), list);
    EXPECT_EQ(LoadFontDescription(file, "LOOpa_font"), preview);
}

TEST(Placement, NormalAndMaximizedRoundTrip)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    const FormPlacement designed{315, 250, 616, 518, WindowState::Normal};
    EXPECT_EQ(LoadPlacementValues(designed, file, "MainFrm"), designed);

    const FormPlacement moved{-4, 20, 800, 600, WindowState::Normal};
    SavePlacementValues(moved, file, "MainFrm");
    EXPECT_EQ(ReadWholeFile(file), "[MainFrm]\r\nleft=-4\r\ntop=20\r\nwidth=800\r\nheight=600\r\nwindow_state=0\r\n");
    EXPECT_EQ(LoadPlacementValues(designed, file, "MainFrm"), moved);

    // Maximized: width and height keep what an earlier close wrote and are
    // not read back; the window keeps its current size for restoring.
    SavePlacementValues({0, 0, 1, 1, WindowState::Maximized}, file, "MainFrm");
    EXPECT_EQ(ReadWholeFile(file), "[MainFrm]\r\nleft=0\r\ntop=0\r\nwidth=800\r\nheight=600\r\nwindow_state=2\r\n");
    EXPECT_EQ(LoadPlacementValues(designed, file, "MainFrm"), (FormPlacement{0, 0, 616, 518, WindowState::Maximized}));

    const std::string fresh = folder.File("nowy.ini");
    SavePlacementValues({1, 2, 3, 4, WindowState::Maximized}, fresh, "MainFrm");
    EXPECT_EQ(ReadWholeFile(fresh), "[MainFrm]\r\nleft=1\r\ntop=2\r\nwindow_state=2\r\n");
}

TEST(Placement, WindowStateTakesTheLowestByte)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    const FormPlacement current{315, 250, 616, 518, WindowState::Minimized};
    struct Case {
        const char* text;
        WindowState expected;
    };
    const Case cases[] = {
        {"0", WindowState::Normal}, {"1", WindowState::Minimized}, {"2", WindowState::Maximized},
        {"3", WindowState::Normal}, {"-1", WindowState::Normal}, {"258", WindowState::Maximized},
        {"$101", WindowState::Minimized}, {"abc", WindowState::Minimized}, // unreadable: the current state
    };
    for (const auto& c : cases) {
        WriteBytes(file, std::string("[MainFrm]\r\nwindow_state=") + c.text + "\r\n");
        EXPECT_EQ(LoadPlacementValues(current, file, "MainFrm").state, c.expected) << c.text;
    }
}

TEST(Placement, AFailedWriteStopsAtItsKey)
{
    TempFolder folder("zynor-config");
    const std::string file = folder.File("konfiguracja.ini");
    WriteBytes(file, "[MainFrm]\r\nleft=1\r\n");
    ::chmod(file.c_str(), 0444);
    ExpectError([&] { SavePlacementValues({5, 5, 5, 5, WindowState::Normal}, file, "MainFrm"); },
                "Unable to write to " + file);
    EXPECT_EQ(ReadWholeFile(file), "[MainFrm]\r\nleft=1\r\n");
    EXPECT_THROW(SaveFontDescription(FontDescription(), file, "Wyniki_font"), Error);
    EXPECT_THROW(WriteConfigInt("Wyniki-height", 1, "/dev/full"), Error);
}

} // namespace
