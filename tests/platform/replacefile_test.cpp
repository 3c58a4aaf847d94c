#include "platform/replacefile.h"

#include "core/linelist.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using zynor::ReplaceFile;
using zynor::ReplaceResult;
using zynor::test::TempFolder;
using zynor::test::WriteBytes;

mode_t Mode(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A write through a symbolic link replaces the file the link names and keeps
// the link, its permissions and the folder free of temporary files.
TEST(ReplaceFile, WritesThroughSymbolicLinks)
{
    struct Case {
        const char* name;
        const char* linkTarget; // as the link holds it
        const char* finalFile;  // where the bytes must land, in the folder
        bool targetExists;
    };
    const Case cases[] = {
        {"absolute link to a file", nullptr, "dane/prawdziwy.ini", true},
        {"relative link to a file", "dane/prawdziwy.ini", "dane/prawdziwy.ini", true},
        {"dangling link", "dane/nowy.ini", "dane/nowy.ini", false},
        {"link to a link", "posredni", "dane/prawdziwy.ini", true},
    };
    for (const Case& c : cases) {
        TempFolder folder("zynor-replace");
        fs::create_directory(folder.File("dane"));
        const std::string final = folder.File(c.finalFile);
        if (c.targetExists) {
            WriteBytes(final, "stare");
            ::chmod(final.c_str(), 0640);
        }
        fs::create_symlink("dane/prawdziwy.ini", folder.File("posredni"));
        const std::string link = folder.File("konfiguracja.ini");
        fs::create_symlink(c.linkTarget ? std::string(c.linkTarget) : final, link);

        EXPECT_EQ(ReplaceFile(link, "nowe"), ReplaceResult::Written) << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(zynor::ReadWholeFile(final), "nowe") << c.name;
        if (c.targetExists) {
            EXPECT_EQ(Mode(final), 0640u) << c.name;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("dane")), fs::directory_iterator()), 1)
            << c.name << ": a temporary file was left behind";
    }
}

TEST(ReplaceFile, RefusesWhatALinkCannotReach)
{
    TempFolder folder("zynor-replace");
    const std::string readOnly = folder.File("tylko-do-odczytu.ini");
    WriteBytes(readOnly, "zostaje");
    ::chmod(readOnly.c_str(), 0444);
    fs::create_symlink(readOnly, folder.File("do-odczytu"));
    fs::create_symlink("petla-b", folder.File("petla-a"));
    fs::create_symlink("petla-a", folder.File("petla-b"));
    fs::create_symlink(folder.File("brak/plik.ini"), folder.File("do-brakujacego"));

    for (const char* name : {"do-odczytu", "petla-a", "do-brakujacego"})
        EXPECT_EQ(ReplaceFile(folder.File(name), "nowe"), ReplaceResult::CannotCreate) << name;
    EXPECT_EQ(zynor::ReadWholeFile(readOnly), "zostaje");
}

} // namespace
