// Every file the program writes survives a power cut whole: each write path
// renames its new file into place only after the file is on the disk, and
// flushes the folder after. A new kind of file the program writes is a new
// row of the table.

#include "tests/support/exportfakes.h"
#include "tests/support/filesystemrecorder.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "tools/importcommand.h"
#include "ui/browsemenu.h"
#include "ui/mainfrm.h"

#include <QAction>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace zynor;
using namespace zynor::test;

namespace {

// Runs the program's ways of writing a file under a recorder and checks the order of the file
// operations. A table row pairs a label with a callback that triggers one write and returns the
// paths it should have produced. The test prepares a fresh window with two selected rows, starts
// the recorder, runs the callback, then compares the recorded renames with the returned paths and
// asks for a fault in the order.
struct WritePath {
    // Appears in the failure messages, as the one loop below serves the whole table.
    const char* name;
    // Writes its files, each in one replace, and names them in that order.
    std::function<std::vector<std::string>(const AppFolder& folder, TMainFrm& window)> write;
};

} // namespace

class WriteOrderTest final : public QObject {
    Q_OBJECT

private slots:
    void everyWritePathFlushesBeforeItRenames()
    {
        const WritePath paths[] = {
            {"settings at a confirmed close",
             [](const AppFolder& folder, TMainFrm& window) {
                 DesktopDoubles desktop;
                 // The answer has to be in place before close(), which asks for confirmation while
                 // it runs.
                 desktop.answers = {MessageAnswer::Yes};
                 window.close();
                 return std::vector{folder.ConfigFile()};
             }},
            {"print file",
             [](const AppFolder&, TMainFrm& window) {
                 DesktopDoubles desktop;
                 desktop.UsePrinter(std::make_unique<RecordingPrinter>());
                 window.DrukujZaznaczone();
                 return std::vector{window.Paths().PrintFile()};
             }},
            {"HTML page",
             [](const AppFolder& folder, TMainFrm& window) {
                 const std::string page = folder.Path() + "strona.html";
                 DesktopDoubles desktop;
                 desktop.UseSaveNames(std::make_unique<ScriptedNames>(page));
                 window.ZapiszZaznaczone();
                 return std::vector{page};
             }},
            {"quotation picture",
             [](const AppFolder& folder, TMainFrm& window) {
                 const std::string picture = folder.Path() + "cytat.png";
                 // Prepared before the action is triggered, because the dialog opens inside
                 // trigger().
                 AnswerSaveDialog(window, "SaveDialog2", QString::fromStdString(picture));
                 Action(window, "ZapiszJakoObraz1")->trigger();
                 return std::vector{picture};
             }},
            {"favourites",
             [](const AppFolder&, TMainFrm& window) {
                 window.findChild<BrowseMenu*>(QStringLiteral("BrowseMenu"))->DodajDoUlubionych1Click();
                 return std::vector{window.Paths().FavouritesFile()};
             }},
            {"zynor-import -o",
             [](const AppFolder& folder, TMainFrm&) {
                 const std::string text = folder.Path() + "moje.txt";
                 const std::string output = folder.Path() + "moje.dbc";
                 WriteBytes(text, "Pierwszy cytat.\nDrugi cytat.\n");
                 std::ostringstream out, err;
                 // The last path is not among the returned targets, so a rename onto it would fail
                 // the comparison.
                 RunImport({"-o", output, text}, folder.Path() + "nieuzywany.dbc", out, err);
                 return std::vector{output};
             }},
            {"zynor-import -o with topics",
             [](const AppFolder& folder, TMainFrm&) {
                 const std::string text = folder.Path() + "moje.txt";
                 const std::string output = folder.Path() + "moje.dbc";
                 WriteBytes(text, "Pierwszy cytat. #czas\nDrugi cytat.\n");
                 std::ostringstream out, err;
                 RunImport({"-o", output, text}, folder.Path() + "nieuzywany.dbc", out, err);
                 // The "#czas" tag adds a second file. The topics file must be renamed before the
                 // quote file, and the order of this vector is what checks it.
                 return std::vector{folder.Path() + "moje.tematy.txt", output};
             }},
        };
        // A new folder and window for each row, so that files left by one write path cannot pass
        // for the result of another.
        for (const WritePath& path : paths) {
            AppFolder folder(kFiveQuotes);
            folder.CopyShippedTemplate();
            auto window = ShownWindow(folder);
            QVERIFY(window);
            window->SpeedButton3Click();
            // Gives the commands that work on selected rows something to write.
            SelectRows(*window, {1, 3});

            // Created after the set-up, so files written while preparing the folder and window
            // stay out of the record.
            FileSystemRecorder recorder;
            const std::vector<std::string> targets = path.write(folder, *window);
            // Comparing whole vectors catches a missing, an extra or a repeated rename as well as
            // a wrong order.
            QVERIFY2(recorder.Renamed() == targets, path.name);
            const auto fault = recorder.OrderFault();
            QVERIFY2(!fault, (std::string(path.name) + ": " + fault.value_or("")).c_str());
            // A correct order of operations says nothing about content, so the targets are also
            // read back and must not be empty.
            for (const std::string& target : targets)
                QVERIFY2(!ReadBytes(target).empty(), path.name);
        }
    }
};

ZYNOR_WINDOW_TEST_MAIN(WriteOrderTest)
#include "writeorder_test.moc"
