// Closing the main window (the question, the configuration it writes, a
// running scan), its links to the desktop, the update question, the about box
// and the help page shipped in the data folder.

#include "core/identity.h"
#include "core/scan.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/qtcodec.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/busystate.h"
#include "ui/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using zynor::MessageAnswer;
using zynor::MessageButtons;
using zynor::MessageIcon;
using zynor::MessageRequest;
using namespace zynor::test;

namespace {

// The sections of an INI text in file order, and the keys of one section.
QStringList Sections(const QByteArray& ini)
{
    // Each line is trimmed first, so the "\r" left by splitting at "\n" does not end up in the
    // result. The brackets stay: "[MainFrm]\r" comes back as "[MainFrm]", in file order and with
    // repeated sections listed again.
    QStringList sections;
    for (const QByteArray& line : ini.split('\n'))
        if (line.trimmed().startsWith('['))
            sections << QString::fromLatin1(line.trimmed());
    return sections;
}

QStringList Keys(const QByteArray& ini, const QByteArray& section)
{
    // Only the whole line is trimmed, not the part before "=", and case counts. "left=5" yields
    // "left", while "Left = 5" yields "Left " with its space, so the comparisons below also pin
    // down how a key is spelled.
    QStringList keys;
    // Every header line sets this afresh, so keys are gathered from the named section alone, and a
    // second section of the same name would add to the list.
    bool inside = false;
    for (const QByteArray& raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inside = line == "[" + section + "]";
        else if (inside && line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')));
    }
    return keys;
}

// The first match wins, and the key must stand directly before "=". For "width=640" and the key
// "width", mid(6) returns "640"; "x = 1" is not found under "x". A missing key and an empty value
// both give an empty result.
QByteArray Value(const QByteArray& ini, const QByteArray& section, const QByteArray& key)
{
    bool inside = false;
    for (const QByteArray& raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inside = line == "[" + section + "]";
        else if (inside && line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in turn on one object, with init() before and cleanup() after
// each test and each data row. A test queues its answers first, then acts on the window, then
// reads what the desktop doubles recorded, because a message box is answered while the action is
// still running.
class CloseAndLinksTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace() builds a new folder and new recorders, so no question, answer or configuration
        // file carries over from the test before.
        m_fixture.emplace();
        Folder().WriteQuoteFile("Ala ma kota.\r\nKot ma Ale.\r\n\r\n");
    }

    // The window is a local of each test, so it goes out of scope before the folder and the
    // doubles it works with are destroyed here.
    void cleanup() { m_fixture.reset(); }

    void busyRefusesWithAPlainMessageAndWritesNothing()
    {
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        {
            // The block sets how long the window counts as printing. Two closes inside it must
            // give two refusals, so the first one may not change the busy state.
            const zynor::BusyState::Printing busy(window->Busy());
            QVERIFY(!window->close());
            QVERIFY(!window->close());
        }

        QCOMPARE(Questions().size(), std::size_t{2});
        for (const MessageRequest& request : Questions()) {
            QCOMPARE(request.caption, zynor::ApplicationTitle().toStdString());
            QCOMPARE(request.text, std::string("Program pracuje ..."));
            QVERIFY(request.icon == MessageIcon::None);
            QVERIFY(request.buttons == MessageButtons::Ok);
        }
        QVERIFY(window->isVisible());
        // The fixture starts without a configuration file, so finding one here would mean that a
        // refused close had written it.
        QVERIFY(!QFile::exists(ConfigFile()));
    }

    void answeringNoWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("before");
        // An empty value stands for no file at all; the test then skips WriteConfig().
        QTest::newRow("no configuration file") << QByteArray();
        // The comment, the foreign section and the spaces around "=" are there because a parse and
        // rewrite could lose them even if no setting changed.
        QTest::newRow("configuration file kept byte for byte")
            << QByteArray("; mine\r\n[MainFrm]\r\nleft=5\r\n[inne]\r\nx = 1 \r\n");
    }

    void answeringNoWritesNothing()
    {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            WriteConfig(before);
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        Answers() = {MessageAnswer::No};
        QVERIFY(!window->close());

        QCOMPARE(Questions().size(), std::size_t{1});
        QCOMPARE(Questions()[0].caption, std::string("Pytanie:"));
        QCOMPARE(Questions()[0].text, std::string("Zakończyć pracę programu?"));
        QVERIFY(Questions()[0].icon == MessageIcon::Question);
        QVERIFY(Questions()[0].buttons == MessageButtons::YesNo);
        QVERIFY(window->isVisible());
        // The existence check is needed beside the byte comparison: in the first row both sides of
        // that comparison are empty, which would also hold if the close had left an empty file
        // behind.
        QCOMPARE(QFile::exists(ConfigFile()), !before.isEmpty());
        QCOMPARE(ConfigBytes(), before);
    }

    void answeringYesWritesTheFourGroupsInOrderAndCloses()
    {
        // The file already holds one of the four groups, which is why [konfiguracja] comes first
        // in the expected order and the three new sections follow it.
        WriteConfig("[konfiguracja]\r\nWyniki-height=77\r\n");
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        window->setGeometry(200, 150, 640, 540);
        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(Reports().empty());

        const QByteArray ini = ConfigBytes();
        QCOMPARE(Sections(ini), (QStringList{"[konfiguracja]", "[MainFrm]", "[Wyniki_font]", "[LOOpa_font]"}));
        QCOMPARE(Keys(ini, "MainFrm"), (QStringList{"left", "top", "width", "height", "window_state"}));
        // The width is compared with what the window reports, not with 640, as the platform may
        // adjust a requested geometry. The closed window is only hidden, so it can still be asked.
        QCOMPARE(Value(ini, "MainFrm", "width"), QByteArray::number(window->width()));
        QCOMPARE(Value(ini, "MainFrm", "window_state"), QByteArray("0"));
        // The splitter was not moved, so the height must come out as the file had it.
        QCOMPARE(Value(ini, "konfiguracja", "Wyniki-height"), QByteArray("77"));
        const QStringList fontKeys{"face", "size", "color", "bold", "italic", "underline"};
        QCOMPARE(Keys(ini, "Wyniki_font"), fontKeys);
        QCOMPARE(Keys(ini, "LOOpa_font"), fontKeys);
    }

    // The close replaces the file once, and leaves it byte for byte as the
    // same writes one replace each would.
    void aConfirmedCloseWritesWhatSingleWritesWould()
    {
        // This input is awkward on purpose: the section and key differ in case from the names
        // written, there are spaces around "=", a foreign section lies in between, and the last
        // line has no line end. Both ways of writing must treat all of it alike.
        const QByteArray before("; mine\r\n[mainfrm]\r\nLeft = 5 \r\n[inne]\r\nx = 1 \r\n[konfiguracja]\r\nWyniki-height=120");
        WriteConfig(before);
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        window->setGeometry(200, 150, 640, 540);
        // Both options are ticked so that the close has values to write that the starting file
        // does not contain.
        window->findChild<QAction*>("SzukajBezPolskich1")->setChecked(true);
        window->findChild<QAction*>("SzukajWszystkichSlow1")->setChecked(true);
        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());

        const std::string single = Folder().DataFile("pojedynczo.ini");
        // The second file starts from the same bytes as the first, so any difference at the end
        // comes from the way of writing.
        WriteBytes(single, before.toStdString());
        zynor::ProfileFile file(single);
        // The values passed here must equal those the close used. The live preview height does so
        // only while 120 fits on the screen; a clamped preview would make the close keep 120 and
        // this call write the smaller height.
        zynor::SettingsStore::Write({*window, window->ResultList(), window->Preview(), window->Preview().height(), true,
                                     true},
                                    file);
        QCOMPARE(ConfigBytes(), QByteArray::fromStdString(ReadBytes(single)));
        QVERIFY(ConfigBytes().contains("fold_polish=1\r\nall_words=1\r\n"));
    }

    // The screen clamps the preview for showing; the file keeps its value
    // unless the user dragged the splitter.
    void aClampedPreviewHeightIsSavedAsTheFileHeldIt()
    {
        // 2147483647 is the largest 32-bit signed integer, so no screen can show a preview of that
        // height.
        WriteConfig("[konfiguracja]\r\nWyniki-height=2147483647\r\n");
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        // Without this check the test could pass with no clamping at all, and would then say
        // nothing about which of the two heights is saved.
        QVERIFY(window->Preview().height() < 2147483647);
        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());
        QCOMPARE(Value(ConfigBytes(), "konfiguracja", "Wyniki-height"), QByteArray("2147483647"));
    }

    void maximizedWindowWritesNoWidthOrHeight()
    {
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        window->showMaximized();
        // The window system may maximize the window some time after the call, so this runs the
        // event loop until the state arrives or the wait times out. Closing earlier could save the
        // normal state.
        QTRY_VERIFY(window->isMaximized());
        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());

        const QByteArray ini = ConfigBytes();
        // The position is still written; just the size is left out, and window_state is 2 where a
        // normal window has 0.
        QCOMPARE(Keys(ini, "MainFrm"), (QStringList{"left", "top", "window_state"}));
        QCOMPARE(Value(ini, "MainFrm", "window_state"), QByteArray("2"));
    }

    // A file that cannot be written is reported, and then the user chooses:
    // close without the settings, or keep the window and try again.
    void readOnlyFileIsReportedThenTheUserChooses_data()
    {
        QTest::addColumn<bool>("closeWithoutSaving");
        QTest::newRow("Nie keeps the window") << false;
        QTest::newRow("Tak closes without the settings") << true;
    }

    void readOnlyFileIsReportedThenTheUserChooses()
    {
        QFETCH(bool, closeWithoutSaving);
        const QByteArray before("[MainFrm]\r\nleft=1\r\n");
        WriteConfig(before);
        QVERIFY(chmod(Folder().ConfigFile().c_str(), 0444) == 0);
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        // The first answer confirms ending the program, the second goes to the question that
        // follows the failed write.
        Answers() = {MessageAnswer::Yes, closeWithoutSaving ? MessageAnswer::Yes : MessageAnswer::No};
        QCOMPARE(window->close(), closeWithoutSaving);

        // One report is expected for the whole close, although four groups were to be written.
        QCOMPARE(Reports(), std::vector<std::string>{"Unable to write to " + Folder().ConfigFile() + "."});
        QCOMPARE(Questions().size(), std::size_t{2});
        QCOMPARE(Questions()[1].caption, std::string("Pytanie:"));
        QCOMPARE(Questions()[1].text, std::string("Zamknąć program bez zapisania ustawień?"));
        QVERIFY(Questions()[1].icon == MessageIcon::Question);
        QVERIFY(Questions()[1].buttons == MessageButtons::YesNo);
        QCOMPARE(window->isVisible(), !closeWithoutSaving);
        QCOMPARE(ConfigBytes(), before);
        // In this row the window is already closed, so there is no second attempt to make.
        if (closeWithoutSaving)
            return;

        // The next attempt asks again, and a writable file then takes it all.
        QVERIFY(chmod(Folder().ConfigFile().c_str(), 0644) == 0);
        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());
        // The list of questions keeps growing through a test: two from the first attempt and one
        // from this one.
        QCOMPARE(Questions().size(), std::size_t{3});
        QCOMPARE(Sections(ConfigBytes()).size(), 4);
    }

    // At a log-off the user has already said yes to ending: after the report
    // the session goes on without a second question.
    void logOffWithAReadOnlyFileEndsAfterTheReport()
    {
        WriteConfig("[MainFrm]\r\nleft=1\r\n");
        QVERIFY(chmod(Folder().ConfigFile().c_str(), 0444) == 0);
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        Answers() = {MessageAnswer::Yes};
        // The query is called directly because close() has no way to name the route. Its true
        // result lets the session end even though nothing was saved.
        QVERIFY(window->FormCloseQuery(zynor::TMainFrm::CloseRoute::SessionEnd));
        // A second question would be recorded here even without an answer queued for it, so the
        // count proves that none was asked.
        QCOMPARE(Questions().size(), std::size_t{1});
        QCOMPARE(Reports().size(), std::size_t{1});
    }

    // The scan needs its window and the collection to its end, so a close
    // asked inside it is refused; after the scan the close goes on as usual.
    void closeInsideAScanIsRefusedAndTheScanEnds()
    {
        // A long collection, so the scan runs the event loop many times.
        QByteArray lines;
        for (int i = 0; i < 30000; ++i)
            lines += "Cytat numer " + QByteArray::number(i) + "\r\n";
        // The closing blank line adds no row: 30000 quotes are expected below.
        Folder().WriteQuoteFile((lines + "\r\n").toStdString());
        const PumpAtEveryChance pump;
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        // The three starting values are ones the checks below reject, so the test fails if the
        // timer never fires.
        bool closedInside = true;
        bool visibleAfterClose = false;
        int rowsWhenAsked = -1;
        // A zero timer waits for the event loop. SpeedButton3Click() returns only after the scan,
        // so the timer fires while the scan pumps events, and the locals captured by reference are
        // still alive.
        QTimer::singleShot(0, window.get(), [&] {
            rowsWhenAsked = window->Results().rowCount();
            closedInside = window->close();
            visibleAfterClose = window->isVisible();
        });
        window->SpeedButton3Click();

        QVERIFY(rowsWhenAsked >= 0);
        // Fewer than 30000 rows shows that the close really came in the middle of the scan and not
        // after it.
        QVERIFY(rowsWhenAsked < 30000);
        QVERIFY(!closedInside);
        QVERIFY(visibleAfterClose);
        QCOMPARE(window->Results().rowCount(), 30000);
        QVERIFY(window->isVisible());
        QCOMPARE(Questions().size(), std::size_t{1});
        QCOMPARE(Questions()[0].text, std::string("Program pracuje ..."));
        QVERIFY(!QFile::exists(ConfigFile()));

        Answers() = {MessageAnswer::Yes};
        QVERIFY(window->close());
        QCOMPARE(Questions().size(), std::size_t{2});
        QCOMPARE(Sections(ConfigBytes()).size(), 4);
    }

    // Each link goes to the desktop; when nothing can open it, a message
    // names what could not be opened, and where it is.
    void linksGoToTheDesktop_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("failure");
        // The length is passed along with the pointer, so the conversion does not depend on a
        // terminating zero.
        const QString site = QString::fromUtf8(zynor::MakerSiteUrl.data(), zynor::MakerSiteUrl.size());
        const QString address = QStringLiteral("Nie można otworzyć adresu:\n");
        QTest::newRow("Strona WWW button") << "SpeedButton4" << site << address;
        QTest::newRow("BRINO Software On-Line") << "BRINOSoftware1" << site << address;
        QTest::newRow("Strona WWW programu")
            << "StronaWWWprogramu1"
            << QString::fromUtf8(zynor::ProgramPageUrl.data(), zynor::ProgramPageUrl.size()) << address;
        // Qt Test calls the data function before init(), when there is no fixture and no folder
        // path yet. The row therefore holds a placeholder that the test replaces. Nothing
        // separates it from "dane", so AppDir() must end with a slash.
        QTest::newRow("Pomoc opens the help page in the data folder")
            << "Pomoc1" << "<appdir>dane/pomoc/pomoc.htm" << QStringLiteral("Nie można otworzyć strony pomocy:\n");
    }

    void linksGoToTheDesktop()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        QFETCH(QString, failure);
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        const auto follow = [&] {
            // The same table names buttons and menu actions; a name that belongs to no tool button
            // is looked up as an action.
            if (auto* button = window->findChild<QToolButton*>(control))
                button->click();
            else
                window->findChild<QAction*>(control)->trigger();
        };
        follow();
        expected.replace("<appdir>", QString::fromStdString(window->AppDir()));
        QCOMPARE(Opened(), std::vector<std::string>{expected.toStdString()});
        QCOMPARE(window->AppDir(), Folder().Path());
        QVERIFY(Questions().empty());

        // The failing entry has to equal the opened string exactly, so it is set after the
        // placeholder has been replaced.
        m_fixture->desktop.failing = {expected.toStdString()};
        follow();
        // An attempt that fails is recorded too, hence two entries after one success and one
        // failure.
        QCOMPARE(Opened().size(), std::size_t{2});
        QCOMPARE(Questions().size(), std::size_t{1});
        QCOMPARE(Questions()[0].caption, zynor::ApplicationTitle().toStdString());
        QCOMPARE(QString::fromStdString(Questions()[0].text), failure + expected);
        QVERIFY(Questions()[0].icon == MessageIcon::Stop);
        QVERIFY(Questions()[0].buttons == MessageButtons::Ok);
        QVERIFY(Reports().empty());
    }

    void updateAsksFirstAndOpensOnlyOnYes()
    {
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        QAction* update = window->findChild<QAction*>("Uaktualnijprogram1");
        // The answers are used in order: the first trigger gets No and opens nothing, the second
        // gets Yes.
        Answers() = {MessageAnswer::No, MessageAnswer::Yes};
        update->trigger();
        QVERIFY(Opened().empty());
        update->trigger();
        QCOMPARE(Opened(), std::vector<std::string>{std::string(zynor::UpdatePageUrl)});

        QCOMPARE(Questions().size(), std::size_t{2});
        QCOMPARE(Questions()[0].caption, std::string("Pytanie:"));
        QCOMPARE(Questions()[0].text, std::string("Czy jesteś teraz połączony z Internetem?"));
        QVERIFY(Questions()[0].icon == MessageIcon::Question);
        QVERIFY(Questions()[0].buttons == MessageButtons::YesNo);
    }

    void bothAboutCommandsShowTheOneAboutBoxModally()
    {
        auto window = ShownWindow(Folder());
        QVERIFY(window);
        // The box is created here with the window as its parent, so the test knows its address and
        // can tell whether both commands show this very object.
        auto* about = new zynor::Tabout(window.get());
        std::vector<QWidget*> shown;
        // The click that opens the box does not return while the modal box is up, so the closing
        // step must be scheduled beforehand; it then runs in the box's own event loop. Without it
        // the test would hang. If nothing modal is up, a null pointer is recorded and the
        // comparison below fails.
        const auto closeWhenShown = [&] {
            QTimer::singleShot(0, window.get(), [&] {
                shown.push_back(QApplication::activeModalWidget());
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->findChild<QToolButton*>("SpeedButton1")->click();
            });
        };
        closeWhenShown();
        window->findChild<QToolButton*>("SpeedButton5")->click();
        closeWhenShown();
        window->findChild<QAction*>("Oautorach1")->trigger();

        QCOMPARE(shown, (std::vector<QWidget*>{about, about}));
        QVERIFY(!about->isVisible());
        QVERIFY(window->isVisible());
    }

    void helpPageIsWindows1250AndSaysSo()
    {
        // The page is read from the application's own folder, not from the fixture's. Joining the
        // path this way requires ZYNOR_APP_DIR to be a string literal.
        const QByteArray page = QByteArray::fromStdString(ReadBytes(ZYNOR_APP_DIR "/dane/pomoc/pomoc.htm"));
        QVERIFY(page.contains("<meta charset=\"windows-1250\">"));
        QVERIFY(page.contains("Pomoc"));
        QVERIFY(page.contains("zynor-import"));
        QVERIFY(page.contains("\xb3"));     // ł as Windows-1250 has it
        QVERIFY(!page.contains("\xc5\x82")); // ł as UTF-8 has it

        // It tells what the program does: the no-printer message, the
        // question before a page is replaced, ".html" added only when missing.
        const QString text = zynor::FromCp1250(page.toStdString()).simplified();
        // simplified() has turned line breaks and runs of spaces into single spaces, so a phrase
        // is found even where the page's source wraps it.
        QVERIFY(text.contains(QStringLiteral("Nie znaleziono drukarki. Zaznaczone cytaty zapisano w pliku")));
        QVERIFY(text.contains(QStringLiteral("już istnieje. Czy zastąpić go?")));
        QVERIFY(!text.contains(QStringLiteral("stare.html.html")));
        // And the picture commands, with their keys.
        const QString plain = QString(text).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // With the tags removed, a key combination is found even if its parts are marked up one by
        // one.
        QVERIFY(plain.contains(QStringLiteral("„Zapisz jako obraz…” (Ctrl+Shift+S)")));
        QVERIFY(plain.contains(QStringLiteral("„Kopiuj jako obraz” (Ctrl+Shift+C)")));
        // And every key the window answers, those a desktop user expects included.
        for (const char* key : {"F1", "F2", "Shift+F10", "Alt+K", "Alt+T", "Ctrl+A"})
            QVERIFY2(plain.contains(QLatin1String(key)), key);
    }

private:
    // What each test starts from: a program folder of its own, and the
    // message boxes, the exception reports and the desktop recorded.
    struct Fixture {
        AppFolder folder;
        // Declared after the folder, so it is destroyed before it.
        DesktopDoubles desktop;
    };

    // This and the helpers below reach through m_fixture, so they may be called only between
    // init() and cleanup(), not from a data function.
    const AppFolder& Folder() const { return m_fixture->folder; }
    QString ConfigFile() const { return QString::fromStdString(Folder().ConfigFile()); }
    QByteArray ConfigBytes() const { return QByteArray::fromStdString(ReadBytes(Folder().ConfigFile())); }
    void WriteConfig(const QByteArray& bytes) const { Folder().WriteConfig(bytes.toStdString()); }

    const std::vector<MessageRequest>& Questions() const { return m_fixture->desktop.asked; }
    // The reference is writable so that a test can assign a whole new queue, which also drops
    // answers left unused.
    std::deque<MessageAnswer>& Answers() { return m_fixture->desktop.answers; }
    const std::vector<std::string>& Reports() const { return m_fixture->desktop.reports; }
    const std::vector<std::string>& Opened() const { return m_fixture->desktop.opened; }

    // One test object serves all tests, so the fixture sits in an optional that can be emptied and
    // rebuilt between them.
    std::optional<Fixture> m_fixture;
};

QTEST_MAIN(CloseAndLinksTest)
#include "closeandlinks_test.moc"
