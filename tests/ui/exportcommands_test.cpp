// The export commands in the main window: popup entries, main-menu entries
// and keys, the save dialog, the replace question, the clipboard and printing.

#include "core/linelist.h"
#include "platform/clipboard.h"
#include "platform/messagebox.h"
#include "platform/qtcodec.h"
#include "tests/support/exportfakes.h"
#include "tests/support/pdftextprinter.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/busystate.h"
#include "ui/exceptionreport.h"
#include "ui/czekaj.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zynor;
using namespace zynor::test;

namespace {

// Runs copy, save and print on selected quotations and checks what reaches the clipboard, the
// saved page, the print file and the printer. A slot builds a folder, gets a filled and focused
// list from ListingWindow, selects rows and then triggers the command by entry or key. Commands
// finish before the trigger returns, so results are checked straight away. DesktopDoubles takes
// over message boxes, name questions and printers and records what was asked or reported. Sample
// quotations carry their row number, so a line of output shows which row it came from.
QStringList Quotes()
{
    QStringList quotes;
    // The text has Polish letters to exercise the CP1250 conversion, and an ampersand and angle
    // brackets to exercise the escaping in the saved page.
    for (int i = 0; i < 12; ++i)
        quotes << QStringLiteral("Cytat %1: zażółć gęślą jaźń & <ŹDŹBŁO>").arg(i);
    return quotes;
}

// A shown, active window listing every quotation, the list focused.
std::unique_ptr<TMainFrm> ListingWindow(const AppFolder& folder)
{
    auto window = ShownWindow(folder);
    if (window) {
        window->SpeedButton3Click();
        // The wait window of the listing may have taken the activation: a
        // window shortcut such as Ctrl+P reaches only the active window.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        // List shortcuts and the selection need the focus here. A null window, from either failure
        // above, must be checked by the caller before use.
        window->ResultList().setFocus();
    }
    return window;
}

bool Exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

// Gives a new name in the folder at each question and counts them.
class NumberedNames final : public SaveNamePrompt {
public:
    explicit NumberedNames(std::string folder) : m_folder(std::move(folder)) {}
    // Counts before it builds the name, so the first answer is "strona1". The name has no suffix
    // and is new at each question, so the replace question has no reason to come up.
    std::optional<std::string> AskSaveName() override { return m_folder + "strona" + std::to_string(++asked); }
    int asked = 0;

private:
    std::string m_folder;
};

QByteArray ClipboardBytes()
{
    // Reads the raw bytes of the CP1250 format. The clipboard's text() gives only the Unicode form
    // and would hide an error in the encoded one.
    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kCp1250TextMime));
}

} // namespace

class ExportCommandsTest final : public QObject {
    Q_OBJECT
private slots:
    void copyTakesSelectedRowsTopDownFromEveryEntryAndKey()
    {
        AppFolder folder(Quotes());
        folder.CopyShippedTemplate();
        auto window = ListingWindow(folder);
        QVERIFY(window);
        // Selected out of order on purpose: the output must follow the list, 2, 5, 9, and not the
        // order of selection.
        SelectRows(*window, {5, 2, 9});
        const QStringList quotes = Quotes();
        // Every row ends with CR LF, the last one included.
        const QString expected = quotes[2] + "\r\n" + quotes[5] + "\r\n" + quotes[9] + "\r\n";

        const std::vector<std::function<void()>> ways = {
            [&] { window->findChild<QAction*>(QStringLiteral("Kopiujzaznaczone1"))->trigger(); },
            [&] { window->findChild<QAction*>(QStringLiteral("Kopiujzaznaczone2"))->trigger(); },
            [&] { QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier); },
            [&] { QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_C, Qt::ControlModifier); },
        };
        for (std::size_t i = 0; i < ways.size(); ++i) {
            // Overwritten before each way, so a way that copies nothing can't pass on the result
            // of the one before.
            QGuiApplication::clipboard()->setText(QStringLiteral("poprzedni"));
            ways[i]();
            QCOMPARE(ClipboardBytes(), QByteArray::fromStdString(ToCp1250(expected)));
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        }

        // With no row selected what the clipboard held stays there.
        window->ResultList().clearSelection();
        QGuiApplication::clipboard()->setText(QStringLiteral("skopiowane gdzie indziej"));
        QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("skopiowane gdzie indziej"));
    }

    void saveAndPrintRunFromEveryEntryAndKey()
    {
        DesktopDoubles desktop;
        AppFolder folder(Quotes());
        folder.CopyShippedTemplate();
        auto window = ListingWindow(folder);
        QVERIFY(window);
        auto names = std::make_unique<NumberedNames>(folder.Path());
        auto printer = std::make_unique<RecordingPrinter>();
        // The doubles are about to be handed over to desktop; these references keep their counters
        // readable and stay valid only while desktop keeps the objects.
        NumberedNames& asked = *names;
        RecordingPrinter& printed = *printer;
        desktop.UseSaveNames(std::move(names));
        desktop.UsePrinter(std::move(printer));

        // Nothing selected: the user is told so; no dialog, no print file.
        window->ResultList().clearSelection();
        // Drops anything recorded while the window opened, so the count of 2 below is one message
        // for save and one for print.
        desktop.asked.clear();
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(desktop.asked.size(), 2u);
        for (const MessageRequest& message : desktop.asked)
            QCOMPARE(message.text, std::string("Nie zaznaczono żadnego cytatu."));
        QCOMPARE(asked.asked, 0);
        QVERIFY(printed.printed.empty());
        QVERIFY(!Exists(folder.Path() + "Zynor.txt"));

        SelectRows(*window, {3});
        window->findChild<QAction*>(QStringLiteral("Zapiszwynikidopliku1"))->trigger();
        window->findChild<QAction*>(QStringLiteral("Zapiszzaznaczonedopliku1"))->trigger();
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked.asked, 3);
        // The prompt answered without a suffix, so finding these files also shows that ".html" is
        // added on saving.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(Exists(folder.Path() + "strona" + std::to_string(i) + ".html"));

        window->findChild<QAction*>(QStringLiteral("Drukujzaznaczone1"))->trigger();
        window->findChild<QAction*>(QStringLiteral("Drukujzaznaczone2"))->trigger();
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed.printed.size(), 3u);
        // The printer gets exactly the bytes of the print file, and the file's first line is the
        // selected row 3.
        QCOMPARE(printed.printed.back(), ReadBytes(folder.Path() + "Zynor.txt"));
        QCOMPARE(ReadLines(printed.printed.back()).front(), ToCp1250(Quotes()[3]));
    }

    void savedPageThroughTheRealDialog()
    {
        AppFolder folder(Quotes());
        folder.CopyShippedTemplate();
        auto window = ListingWindow(folder);
        QVERIFY(window);
        // The page heading takes its phrase from the search box at the time of saving; no search
        // is run for it here. The "<i>" must come out as "&lt;i&gt;".
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("gęś <i>"));
        SelectRows(*window, {7, 1});
        const std::string page = folder.Path() + "wyniki.html";
        // The dialog is made when it is first needed, and kept.
        AnswerSaveDialog(*window, "SaveDialog1", QString::fromStdString(page));
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        const std::string written = ReadBytes(page);
        const std::string shipped = ReadBytes(folder.Path() + "dane/szablony_html/szablon.html");
        // The page starts with the template, byte for byte, and the results are appended after it.
        // Cutting off the template's length leaves just the generated lines.
        QCOMPARE(written.substr(0, shipped.size()), shipped);
        const LineList lines = ReadLines(written.substr(shipped.size()));
        QCOMPARE(lines.front(), ToCp1250(QStringLiteral(
                                    "<font class=header>Wyszukane cytaty, zawierające: <u>gęś &lt;i&gt;</u></font><br><br><ol>")));
        QCOMPARE(lines[1], ToCp1250(QStringLiteral("<li>Cytat 1: zażółć gęślą jaźń &amp; &lt;ŹDŹBŁO&gt;</li>")));
        QCOMPARE(lines[3], ToCp1250(QStringLiteral("<li>Cytat 7: zażółć gęślą jaźń &amp; &lt;ŹDŹBŁO&gt;</li>")));

        // The same name again, typed without its suffix: the question comes first.
        DesktopDoubles questions;
        questions.answers = {MessageAnswer::No};
        // Cut to 3 bytes because a page saved again would equal the old one; only a short file can
        // show that answering No left it untouched.
        QFile::resize(QString::fromStdString(page), 3);
        AnswerSaveDialog(*window, "SaveDialog1", QString::fromStdString(folder.Path() + "wyniki"));
        window->findChild<QAction*>(QStringLiteral("Zapiszwynikidopliku1"))->trigger();
        QCOMPARE(questions.asked.size(), 1u);
        QCOMPARE(questions.asked[0].caption, std::string("Pytanie:"));
        // The question names the path with its suffix, so ".html" is added before the check for an
        // existing file. Otherwise "wyniki" would look new and the page would be replaced without
        // asking.
        QCOMPARE(questions.asked[0].text, "Plik " + page + " już istnieje. Czy zastąpić go?");
        QCOMPARE(ReadBytes(page), written.substr(0, 3));
        QVERIFY(!Exists(page + ".html"));
    }

    void failuresAreReportedAndLoseNothing()
    {
        DesktopDoubles desktop;
        AppFolder folder(Quotes()); // without the page template
        auto window = ListingWindow(folder);
        QVERIFY(window);
        desktop.UseSaveNames(std::make_unique<ScriptedNames>(folder.Path() + "wyniki"));
        auto printer = std::make_unique<RecordingPrinter>();
        RecordingPrinter& printed = *printer;
        desktop.UsePrinter(std::move(printer));
        SelectRows(*window, {0});

        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Exists(folder.Path() + "wyniki.html"));

        const std::string printFile = folder.Path() + "Zynor.txt";
        // /dev/full can be opened, but every write to it fails for lack of space, so the print
        // fails while writing and not while opening.
        QFile::link(QStringLiteral("/dev/full"), QString::fromStdString(printFile));
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);

        // Both failures are reported, in the order of the commands. The first path shows a double
        // slash because the folder's path already ends in one.
        QCOMPARE(desktop.reports,
                 (std::vector<std::string>{"Cannot open file " + folder.Path() + "/dane/szablony_html/szablon.html.",
                                           "Stream write error."}));
        // After the failed write no job may be sent, or an incomplete file would be printed.
        QVERIFY(printed.printed.empty());
    }

    // With no printer the print file is still written, and the user is told
    // where it is; with a printer nothing is said.
    void withoutAPrinterTheUserLearnsWhereThePrintFileIs()
    {
        DesktopDoubles desktop;
        AppFolder folder(Quotes());
        auto window = ListingWindow(folder);
        QVERIFY(window);
        desktop.UsePrinter(std::make_unique<NoPrinter>());
        SelectRows(*window, {3});
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);

        const std::string printFile = folder.Path() + "Zynor.txt";
        // Only the start is compared, because a closing line about the program follows the
        // quotations.
        QVERIFY(ReadBytes(printFile).starts_with(ToCp1250(Quotes()[3]) + "\r\n"));
        QCOMPARE(desktop.asked.size(), 1u);
        QCOMPARE(desktop.asked[0].caption, ApplicationTitle().toStdString());
        QCOMPARE(desktop.asked[0].text,
                 "Nie znaleziono drukarki. Zaznaczone cytaty zapisano w pliku " + printFile + ".");
        QVERIFY(desktop.asked[0].icon == MessageIcon::Information);
        QVERIFY(desktop.asked[0].buttons == MessageButtons::Ok);

        desktop.UsePrinter(std::make_unique<RecordingPrinter>());
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        // Still the one message from before: the second print found a printer and added none.
        QCOMPARE(desktop.asked.size(), 1u);
    }

    // A print job lays out and sends page after page with the wait window
    // up (its maximum the page count) and the window served; meanwhile the
    // program counts as busy, so a close request is refused as during a scan.
    void printingShowsPagesAndRefusesClosing()
    {
        DesktopDoubles desktop;
        QStringList quotes;
        // Enough quotations to fill more than one page, which the page count below depends on.
        for (int i = 0; i < 400; ++i)
            quotes << QStringLiteral("Cytat %1: zażółć gęślą jaźń").arg(i);
        AppFolder folder(quotes);
        auto window = ListingWindow(folder);
        QVERIFY(window);
        const std::string pdf = folder.Path() + "wydruk.pdf";
        desktop.UsePrinter(std::make_unique<PdfTextPrinter>(pdf));
        window->ResultList().selectAll();
        const PumpAtEveryChance eager;

        int maximum = 0;
        bool busy = false;
        bool asked = false;
        QTimer probe;
        // The key press returns only when the job is over, so the state during printing has to be
        // sampled by a timer that fires whenever the job lets events through. Ticks without a wait
        // window are ignored.
        connect(&probe, &QTimer::timeout, window.get(), [&] {
            const Tzaczekaj* wait = window->Busy().WaitWindow();
            if (wait == nullptr)
                return;
            maximum = wait->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->maximum();
            busy = window->Busy().IsBusy();
            if (!asked) {
                // Set before close(), since the refusal may let events run and bring the timer
                // back in here. This way only one close request is made, which gives the single
                // message expected below.
                asked = true;
                window->close();
            }
        });
        probe.start(0);
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        probe.stop();

        // Also proves that the probe saw the wait window at all; without that the values it
        // collected would mean nothing.
        QVERIFY(asked);
        QVERIFY(busy);
        QVERIFY(window->isVisible());
        QCOMPARE(desktop.asked.size(), 1u);
        QCOMPARE(desktop.asked[0].text, std::string("Program pracuje ..."));
        // The busy state and the wait window must both be gone after the job, or the window would
        // go on refusing to close.
        QVERIFY(!window->Busy().IsBusy());
        QVERIFY(window->Busy().WaitWindow() == nullptr);
        const std::optional<int> pages = PdfPageCount(pdf);
        QVERIFY(pages);
        QVERIFY(*pages > 1);
        // The progress bar's maximum is compared with the pages really found in the written PDF,
        // not with a fixed number that would depend on the fonts.
        QCOMPARE(maximum, *pages);
    }

    void printsPolishLettersIntoAPdf()
    {
        DesktopDoubles desktop;
        AppFolder folder(Quotes());
        folder.CopyShippedTemplate();
        auto window = ListingWindow(folder);
        QVERIFY(window);
        const std::string pdf = folder.Path() + "wydruk.pdf";
        desktop.UsePrinter(std::make_unique<PdfTextPrinter>(pdf));
        SelectRows(*window, {11, 4});
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);

        const QStringList quotes = Quotes();
        // The whole file is compared here: the rows in list order, 4 before 11, then the closing
        // line, each ending in CR LF and encoded in CP1250.
        QCOMPARE(ReadBytes(folder.Path() + "Zynor.txt"),
                 ToCp1250(quotes[4] + "\r\n" + quotes[11] + "\r\n" +
                        QStringLiteral("- Cytaty pochodzą z darmowej aplikacji BRINO Software Zynor 4.2 (04032003), "
                                       "https://www.brino.example\r\n")));
        // Text read back from the PDF shows that the Polish letters survived the way from the
        // CP1250 file to the page; the lines are joined by a plain newline here.
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(quotes[4] + "\n" + quotes[11] + "\n- Cytaty pochodzą z darmowej aplikacji"),
                 qPrintable(text));
    }
};

ZYNOR_WINDOW_TEST_MAIN(ExportCommandsTest)
#include "exportcommands_test.moc"
