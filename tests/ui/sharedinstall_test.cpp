// The window of a program folder whose data folder the user cannot write, as
// in a package installed for all users: the settings, the print file and the
// save dialog's folder are the user's own.

#include "tests/support/environmentguard.h"
#include "tests/support/exportfakes.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "core/scan.h"
#include "frmutils/addresultrow.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"

#include <QDir>
#include <QFileDialog>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using zynor::MessageAnswer;
using namespace zynor::test;
namespace fs = std::filesystem;

namespace {

fs::perms Permissions(const std::string& path)
{
    return fs::status(path).permissions() & fs::perms::all;
}

// The collection is missing, so the list is empty: a row of its own to
// print, selected, since printing nothing selected writes no file.
void SelectARow(zynor::TMainFrm& window)
{
    zynor::AddResultRow("cytat", window.Results(), zynor::kQuotationIcon);
    SelectRows(window, {0});
}

} // namespace

class SharedInstallTest final : public QObject {
    Q_OBJECT

private slots:
    // Root may write any folder, so the program folder here has no data
    // folder at all, which is shared for every user; its collection is then
    // missing, as the start-up report says.
    void settingsPrintFileAndSaveDialogAreInTheUsersFolders()
    {
        AppFolder program;
        fs::remove_all(program.Path() + "dane");
        TempFolder user("zynor-user");
        fs::create_directory(user.File("home"));
        const EnvironmentGuard home("HOME", user.File("home"));
        const EnvironmentGuard config("XDG_CONFIG_HOME", user.File("config"));
        const EnvironmentGuard data("XDG_DATA_HOME", user.File("data"));
        DesktopDoubles desktop;

        auto window = ShownWindow(program);
        QVERIFY(window);
        QCOMPARE(desktop.reports,
                 std::vector<std::string>{"Cannot open file " + program.Path() + "dane/cytaty/cytaty.dbc."});
        QCOMPARE(QDir(QString::fromStdString(window->Paths().SaveFolder())).absolutePath(),
                 QDir(QString::fromStdString(user.File("home"))).absolutePath());

        auto printer = std::make_unique<RecordingPrinter>();
        RecordingPrinter& printed = *printer;
        desktop.UsePrinter(std::move(printer));
        SelectARow(*window);
        window->DrukujZaznaczone();
        const std::string printFile = user.File("data/zynor/Zynor.txt");
        QCOMPARE(printed.printed.size(), std::size_t{1});
        QCOMPARE(ReadBytes(printFile), printed.printed.front());
        QCOMPARE(Permissions(user.File("data/zynor")), fs::perms::owner_all);

        desktop.answers = {MessageAnswer::Yes};
        QVERIFY(window->close());
        const std::string ini = ReadBytes(user.File("config/zynor/konfiguracja.ini"));
        for (const char* section : {"[MainFrm]", "[konfiguracja]", "[Wyniki_font]", "[LOOpa_font]"})
            QVERIFY2(ini.find(section) != std::string::npos, section);
        QCOMPARE(Permissions(user.File("config")), fs::perms::owner_all);
        QCOMPARE(Permissions(user.File("config/zynor")), fs::perms::owner_all);
        QVERIFY2(fs::is_empty(program.Path()), "nothing written into the program folder");
    }

    // A settings folder that cannot be made is the usual write failure: the
    // full path reported, the window kept open; the print file likewise.
    void aUserFolderThatCannotBeMadeIsReportedAndTheWindowStaysOpen()
    {
        AppFolder program;
        fs::remove_all(program.Path() + "dane");
        TempFolder user("zynor-user");
        WriteBytes(user.File("plik"), "");
        const EnvironmentGuard config("XDG_CONFIG_HOME", user.File("plik"));
        const EnvironmentGuard data("XDG_DATA_HOME", user.File("plik"));
        DesktopDoubles desktop;
        auto window = ShownWindow(program);
        QVERIFY(window);
        desktop.reports.clear();

        SelectARow(*window);
        window->Drukujzaznaczone1Click();
        desktop.answers = {MessageAnswer::Yes};
        QVERIFY(!window->close());
        const std::vector<std::string> expected = {
            "Cannot create file " + user.File("plik/zynor/Zynor.txt") + ".",
            "Unable to write to " + user.File("plik/zynor/konfiguracja.ini") + ".",
        };
        QCOMPARE(desktop.reports, expected);
        QVERIFY(window->isVisible());
        QCOMPARE(ReadBytes(user.File("plik")), std::string());
    }
};

ZYNOR_WINDOW_TEST_MAIN(SharedInstallTest)
#include "sharedinstall_test.moc"
