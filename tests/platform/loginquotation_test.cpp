// The autostart entry of the quotation of the day: its Exec line for any
// program path, and a file the desktop accepts.

#include "platform/loginquotation.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using zynor::DesktopExecArgument;
using zynor::test::ReadBytes;
using zynor::test::TempFolder;
using zynor::test::WriteBytes;

TEST(LoginQuotation, ExecArgumentIsQuotedAndEscapedWhereTheRulesAsk)
{
    const struct {
        std::string argument;
        std::string value; // as the file holds it
    } cases[] = {
        {"/usr/lib/zynor/zynor-cytat", "/usr/lib/zynor/zynor-cytat"},
        {"zynor-cytat", "zynor-cytat"},
        {"/opt/moje programy/zynor-cytat", "\"/opt/moje programy/zynor-cytat\""},
        {"/opt/ząb'(1)/zynor-cytat", "\"/opt/ząb'(1)/zynor-cytat\""},
        // Inside quotes " ` $ \ take a backslash; the file's string doubles it.
        {"/opt/a\"b`c$d/zynor-cytat", "\"/opt/a\\\\\"b\\\\`c\\\\$d/zynor-cytat\""},
        {"/opt/a\\b/zynor-cytat", "\"/opt/a\\\\\\\\b/zynor-cytat\""},
        // % would be a field code.
        {"/opt/100%/zynor-cytat", "/opt/100%%/zynor-cytat"},
        {"/opt/a\nb/zynor-cytat", "\"/opt/a\\nb/zynor-cytat\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecArgument(c.argument), c.value) << c.argument;
}

TEST(LoginQuotation, WritesAValidEntryAndRemovesIt)
{
    const TempFolder folder;
    // A folder that does not exist yet, as ~/.config/autostart often does not.
    const std::string path = folder.File("autostart/zynor-cytat-dnia.desktop");
    const std::string program = folder.File("moje \"programy\" 100%/zynor-cytat");
    ASSERT_EQ(zynor::WriteLoginQuotationEntry(path, program), zynor::ReplaceResult::Written);
    const std::string entry = ReadBytes(path);
    EXPECT_NE(entry.find("\nExec=" + DesktopExecArgument(program) + " -d --powiadom\n"), std::string::npos) << entry;
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\nType=Application\n")) << entry;
    if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
        const std::string validate = "desktop-file-validate '" + path + "' > '" + folder.File("report") + "' 2>&1";
        EXPECT_EQ(std::system(validate.c_str()), 0) << ReadBytes(folder.File("report"));
    }

    EXPECT_TRUE(zynor::RemoveLoginQuotationEntry(path));
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    // Gone already is no failure.
    EXPECT_TRUE(zynor::RemoveLoginQuotationEntry(path));
}

TEST(LoginQuotation, AFolderThatCannotBeMadeFails)
{
    // A file where the folder should be stops root as well as anyone.
    const TempFolder folder;
    WriteBytes(folder.File("autostart"), "");
    EXPECT_EQ(zynor::WriteLoginQuotationEntry(folder.File("autostart/zynor-cytat-dnia.desktop"), "zynor-cytat"),
              zynor::ReplaceResult::CannotCreate);
}

} // namespace
