// The main window as a user meets it, offscreen: start-up, components, keys,
// the result list and preview, fonts, the splitter and the scans.

#include "core/error.h"
#include "platform/qtcodec.h"
#include "ui/czekaj.h"
#include "ui/exceptionreport.h"
#include "ui/fontchooser.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/splitterbar.h"
#include "ui/zynorapplication.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

using namespace zynor;

namespace {

// Runs the main window on throwaway data folders and compares what its widgets, result model and
// collection hold with what a user should see. A test first lays out a folder, then builds a
// TMainFrm on its path, finds widgets by object name, and sends keys, clicks or direct handler
// calls. Text goes to disk and sits in the rows as Windows-1250, so the helpers convert it on the
// way in and out. The report hook, the font chooser hook and the pump interval are shared by the
// whole process, so code that sets them puts them back. At the end main runs the four test classes
// in turn under one application object.
void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    // Opened without the Text flag, so the "\r\n" endings the callers put in reach the disk
    // unchanged on any platform. A failed open records a test failure and returns from this helper
    // alone; the caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A data folder of its own for each window: the quote file (lines in UTF-8
// here, Windows-1250 on disk, closing line added) and an optional
// configuration file.
class AppFolder final {
public:
    // With withQuotes false the folders are still made but cytaty.dbc is left out, which is how a
    // test gets a start-up without the quote file. An empty quotes list with withQuotes true gives
    // a file holding just the closing line.
    explicit AppFolder(const QStringList& quotes, const std::string& config = {}, bool withQuotes = true)
    {
        // QFile creates no missing folders, so this has to come before both writes. The one call
        // makes dane as well, where the configuration file goes.
        QDir(m_dir.path()).mkpath(QStringLiteral("dane/cytaty"));
        if (withQuotes) {
            std::string bytes;
            for (const QString& quote : quotes)
                bytes += ToCp1250(quote) + "\r\n";
            // The closing line is not a quotation: five quotes make six lines on disk, and the
            // window still counts 5.
            bytes += "KONIEC\r\n";
            WriteFile(m_dir.filePath(QStringLiteral("dane/cytaty/cytaty.dbc")), bytes);
        }
        // An empty config means no konfiguracja.ini at all rather than an empty one; the test of
        // the designed placement depends on that.
        if (!config.empty())
            WriteFile(m_dir.filePath(QStringLiteral("dane/konfiguracja.ini")), config);
    }
    // QTemporaryDir gives its path without a closing slash. The window gets the path with one, and
    // the tests append relative names such as "dane/cytaty/cytaty.dbc" straight to it.
    std::string Path() const { return m_dir.path().toStdString() + '/'; }

private:
    // Deletes the folder when the AppFolder goes, so tests declare the folder before the window
    // and the window is destroyed first.
    QTemporaryDir m_dir;
};

// Tests refer to these by index and by content, so a change of order or wording moves their
// expectations. Rows 1, 3 and 4 contain "nie" in some case, which gives the search count of 3, and
// row 0 alone contains "ręk".
const QStringList kQuotes = {
    QStringLiteral("Ręka rękę myje."),
    QStringLiteral("Gdzie kucharek sześć, tam nie ma co jeść."),
    QStringLiteral("Żółć i gęś."),
    QStringLiteral("Nie chwal dnia przed zachodem słońca."),
    QStringLiteral("Kto pyta, nie błądzi."),
};

// The single row a new window starts with when the quote file was read. With the file missing the
// list starts with no rows instead.
const QString kWelcomeRow = QStringLiteral("Aby wyświetlić cytaty, skorzystaj z paska na górze okna ...");

// Numbers run from 0, so ManyQuotes(1000) ends with "Cytat numer 999 o życiu". The shared ending
// lets one search match the whole set.
QStringList ManyQuotes(int count)
{
    QStringList quotes;
    for (int i = 0; i < count; ++i)
        quotes << QStringLiteral("Cytat numer %1 o życiu").arg(i);
    return quotes;
}

// Searches the whole tree below parent, not just direct children, and gives null when no object
// has both the name and the type. Passing QObject as T checks for the name alone.
template <class T>
T* Child(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

// Gives null for an unknown name, so a renamed action shows up where the result is checked or
// first used.
QAction* Action(const QObject& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// The model keeps Windows-1250 bytes; converting here lets tests compare with QString literals and
// get readable failure messages.
QStringList RowTexts(const TMainFrm& window)
{
    QStringList rows;
    for (int row = 0; row < window.Results().rowCount(); ++row)
        rows << FromCp1250(window.Results().TextAt(row));
    return rows;
}

// Adds to the selection already there, so calls build up: {2}, then {4}, then {1} leaves rows 1, 2
// and 4 selected. Call clearSelection() first for a fresh start.
void SelectRows(TMainFrm& window, std::initializer_list<int> rows)
{
    ResultView& view = window.ResultList();
    for (const int row : rows)
        view.selectionModel()->select(window.Results().index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Keeps the print commands off the machine's printer.
class NoPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view) override {}
};

// The reports the window shows, recorded instead of being shown.
class ReportRecorder final {
public:
    // The lambda keeps a pointer to this object, so a recorder must stay where it was made. Create
    // it before the window, because the window's constructor can already report.
    ReportRecorder() { SetExceptionReportHook([this](const std::string& text) { reports.push_back(text); }); }
    // Takes the lambda out of the process-wide hook, since it would otherwise write to a vector
    // that no longer exists.
    ~ReportRecorder() { SetExceptionReportHook({}); }
    std::vector<std::string> reports;
};

// A window shown and active, so keys reach its focus widget.
std::unique_ptr<TMainFrm> ShownWindow(const AppFolder& folder)
{
    auto window = std::make_unique<TMainFrm>(folder.Path());
    window->show();
    window->activateWindow();
    // QVERIFY cannot be used in a function that returns a value, so failure comes back as null and
    // callers check the pointer themselves.
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

} // namespace

// Covers what a window shows straight after construction, with and without its files, and how
// exceptions become reports. Expected values are read before any command has run, so a change in
// the constructor shows here first.
class StartUpTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the function of the same name without "_data", then runs that
    // function once for each row.
    void reportTextAddsADotOnlyAfterHigherBytes_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letter") << "Cannot open file /a/b" << "Cannot open file /a/b.";
        QTest::newRow("dot") << "Done." << "Done.";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("parenthesis") << "List index out of bounds (3)" << "List index out of bounds (3)";
        QTest::newRow("space") << "trailing " << "trailing ";
        // The rule compares the last character with the dot: '/' is 0x2F, one above '.' at 0x2E,
        // so it gets a dot. ')' (0x29), '!' (0x21) and the space (0x20) lie below and stay as they
        // are, and so does an empty text.
        QTest::newRow("slash sorts after dot") << "folder/" << "folder/.";
        QTest::newRow("digit") << "code 7" << "code 7.";
    }
    void reportTextAddsADotOnlyAfterHigherBytes()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ExceptionReportText(message.toStdString())), shown);
    }

    // The exceptions come out of timer callbacks, inside the event loop, and not out of a call
    // made by the test. The second report proves that the loop went on after the first exception,
    // and that a plain std exception is treated like the program's own Error.
    void handlerExceptionIsReportedAndTheProgramCarriesOn()
    {
        ReportRecorder recorder;
        QObject thrower;
        thrower.installEventFilter(&thrower); // not needed; exception comes from the timer slot below
        QTimer::singleShot(0, &thrower, [] { throw Error("Unable to write to /x/konfiguracja.ini"); });
        QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("boom"); });
        // The timers have no delay but need a running event loop; without this wait neither would
        // fire and the recorder would stay empty.
        QTest::qWait(20);
        QCOMPARE(recorder.reports,
                 (std::vector<std::string>{"Unable to write to /x/konfiguracja.ini.", "boom."}));
    }

    // The constructor has to turn the failed read into a report and finish its work. An exception
    // leaving it would end this test before the first comparison.
    void missingQuoteFileIsReportedAndTheWindowStillOpens()
    {
        AppFolder folder({}, {}, false);
        ReportRecorder recorder;
        TMainFrm window(folder.Path());
        // The closing dot comes from the report text, not from the path: the message ends in 'c',
        // which sorts after the dot.
        QCOMPARE(recorder.reports,
                 (std::vector<std::string>{"Cannot open file " + folder.Path() + "dane/cytaty/cytaty.dbc."}));
        QCOMPARE(window.windowTitle(), QStringLiteral("BRINO Software Zynor 4.2 (04032003)"));
        QCOMPARE(window.AppDir(), folder.Path());
        // No count is shown at all, not a count of 0.
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QString());
        QCOMPARE(window.Results().rowCount(), 0);
        const QStringList welcome = window.Preview().toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(welcome.size(), 9);
        QCOMPARE(welcome.mid(0, 6),
                 (QStringList{QStringLiteral("Witamy w programie Zynor 4."),
                              QStringLiteral("Mamy nadzieję iż praca włożona w powstanie tej wersji aplikacji pomoże Ci "),
                              QStringLiteral("zabłysnąć w towarzystwie, napisać ciekawą pracę do szkoły lub po prostu "),
                              QStringLiteral("rozerwać się."), QString(),
                              QStringLiteral("Pamiętaj, że życzymy Ci wszystkiego, co najlepsze!")}));
        QCOMPARE(welcome[7], QString());
        QCOMPARE(window.Collection().Count(), 0u);
        window.show();
        QVERIFY(window.isVisible());
    }

    void withoutConfigurationTheDesignedPlacementHolds()
    {
        AppFolder folder(kQuotes);
        ReportRecorder recorder;
        TMainFrm window(folder.Path());
        QVERIFY(recorder.reports.empty());
        // The window has not been shown, so these are the values the constructor set, before a
        // window system could move or resize anything.
        QCOMPARE(window.pos(), QPoint(315, 250));
        QCOMPARE(window.size(), QSize(616, 518));
        QCOMPARE(window.minimumSize(), QSize(616, 518));
        QCOMPARE(window.Preview().height(), 100);
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 5"));
        QCOMPARE(RowTexts(window), QStringList{kWelcomeRow});
        QCOMPARE(window.Results().IconAt(0), 1);
        QCOMPARE(window.Results().data(window.Results().index(0), Qt::DecorationRole).isNull(), false);
    }

    void configurationRestoresPlacementFontsAndPreviewHeight()
    {
        // The key names do not match the widgets one would expect: Wyniki-height sets the height
        // of the preview, while [Wyniki_font] goes to the result list and [LOOpa_font] to the
        // preview.
        AppFolder folder(kQuotes, "[MainFrm]\r\nleft=40\r\ntop=30\r\nwidth=700\r\nheight=600\r\n"
                                  "[konfiguracja]\r\nWyniki-height=57\r\n"
                                  "[Wyniki_font]\r\nface=DejaVu Serif\r\nbold=1\r\n"
                                  "[LOOpa_font]\r\nitalic=1\r\ncolor=255\r\n");
        ReportRecorder recorder;
        TMainFrm window(folder.Path());
        QVERIFY(recorder.reports.empty());
        // Compares the size only; the restored left and top are not checked here.
        QCOMPARE(window.geometry().size(), QSize(700, 600));
        QCOMPARE(window.Preview().height(), 57);
        QCOMPARE(window.ResultList().font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(window.ResultList().font().bold());
        QVERIFY(window.Preview().font().italic());
        // The number holds red in its lowest byte, then green, then blue. So 255 is 0x0000FF and
        // means pure red, where a reading as RRGGBB would give blue.
        QCOMPARE(window.Preview().palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // The stored height wins over the space there is: the preview keeps its 5000, the window does
    // not grow beyond 616 by 518, and the list is squeezed to 0.
    void aWindowTooSmallForThePreviewLeavesTheListNoRoom()
    {
        AppFolder folder(kQuotes, "[konfiguracja]\r\nWyniki-height=5000\r\n");
        TMainFrm window(folder.Path());
        // Showing the window makes the layout settle; the list's height is meaningful after that.
        window.show();
        QCOMPARE(window.Preview().height(), 5000);
        QCOMPARE(window.size(), QSize(616, 518));
        QCOMPARE(window.ResultList().height(), 0);
    }
};

// Checks the fixed parts of the window and the ways to reach its commands by key. The first two
// tests read properties; the other two need an active window, because focus and shortcuts depend
// on it.
class WindowTest final : public QObject {
    Q_OBJECT
private slots:
    void componentsCarryTheirNamesCaptionsAndPlaces()
    {
        AppFolder folder(kQuotes);
        TMainFrm window(folder.Path());
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("MainFrm"));
        // Looked up as plain QObject so that one loop serves widgets and menus alike. The name
        // doubles as the failure message.
        for (const char* name : {"Panel1", "Label1", "Edit1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                 "SpeedButton4", "SpeedButton5", "Bevel1", "Memo1", "Splitter1", "Wyniki", "ziemia",
                                 "licznik", "Panel2", "StatusBar1", "MainMenu1", "PopupMenu1", "PopupMenu2"})
            QVERIFY2(Child<QObject>(window, name), name);

        struct Button {
            const char* name;
            QString caption;
            // Relative to the button's parent widget, as QWidget::geometry() is, so rectangles of
            // buttons in different panels cannot be compared with each other.
            QRect placement;
            int glyph;
        };
        const Button buttons[] = {
            {"SpeedButton1", QStringLiteral("&Szukaj"), QRect(208, 2, 77, 29), 24},
            {"SpeedButton2", QStringLiteral("Wyświetl &wszystkie"), QRect(288, 2, 141, 29), 24},
            {"SpeedButton3", QStringLiteral("Wyświetl &losowe"), QRect(432, 2, 141, 29), 32},
            {"SpeedButton4", QStringLiteral("&Strona WWW"), QRect(0, 0, 119, 22), 16},
            {"SpeedButton5", QStringLiteral("&O autorach"), QRect(120, 0, 131, 22), 16},
        };
        for (const Button& b : buttons) {
            auto* button = Child<QToolButton>(window, b.name);
            QCOMPARE(button->text(), b.caption);
            QCOMPARE(button->geometry(), b.placement);
            QCOMPARE(button->iconSize(), QSize(b.glyph, b.glyph));
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->autoRaise());
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(Child<QLineEdit>(window, "Edit1")->geometry(), QRect(64, 6, 141, 21));
        QCOMPARE(Child<QLabel>(window, "Label1")->text(), QStringLiteral("&Wyszukaj:"));
        QCOMPARE(Child<QLabel>(window, "Label1")->pos(), QPoint(8, 8));
        QCOMPARE(Child<QLabel>(window, "licznik")->textFormat(), Qt::PlainText);
        QVERIFY(Child<QLabel>(window, "licznik")->font().bold());
        QCOMPARE(window.ResultList().model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Wyniki wyszukiwania:"));

        // Top to bottom: search bar, preview, splitter, list, bottom panel, status bar.
        const auto top = [&](const char* name) { return Child<QWidget>(window, name)->mapTo(&window, QPoint()).y(); };
        // Compares top edges in window coordinates, since the widgets need not share a parent. It
        // fixes the order but not the gaps or heights.
        QVERIFY(top("Panel1") < top("Memo1"));
        QVERIFY(top("Memo1") < top("Splitter1"));
        QVERIFY(top("Splitter1") < top("Wyniki"));
        QVERIFY(top("Wyniki") < top("ziemia"));
        QVERIFY(top("ziemia") < top("StatusBar1"));
        QCOMPARE(Child<QWidget>(window, "Memo1")->width(), window.centralWidget()->width());

        // The search also enters dialogs owned by the window, hence the test on window() before
        // the tooltip is checked.
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->window() == &window) // the save dialog's own buttons explain themselves
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
        }
    }

    void menusHoldTheirEntriesAndShortcuts()
    {
        AppFolder folder(kQuotes);
        TMainFrm window(folder.Path());
        struct Entry {
            const char* name;
            QString caption;
            // Left empty for entries without a shortcut; a default QKeySequence equals what such
            // an action returns.
            QKeySequence keys;
        };
        const Entry entries[] = {
            {"Uaktualnijprogram1", QStringLiteral("&Uaktualnij program"), {}},
            {"Zapiszzaznaczonedopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"), QKeySequence("Ctrl+S")},
            {"Drukujzaznaczone2", QStringLiteral("&Drukuj zaznaczone"), QKeySequence("Ctrl+P")},
            {"Kopiujzaznaczone2", QStringLiteral("&Kopiuj zaznaczone"), QKeySequence("Ctrl+C")},
            {"Zakoczprogram1", QStringLiteral("&Zakończ program"), {}},
            {"StronaWWWprogramu1", QStringLiteral("Strona &WWW programu"), {}},
            {"BRINOSoftware1", QStringLiteral("&BRINO Software On-Line"), {}},
            {"Pomoc1", QStringLiteral("Pomo&c"), {}},
            {"Oautorach1", QStringLiteral("&O autorach/licencja"), {}},
            {"Kopiujzaznaczone1", QStringLiteral("&Kopiuj zaznaczone"), QKeySequence("Ctrl+C")},
            {"Zapiszwynikidopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"), QKeySequence("Ctrl+S")},
            {"Drukujzaznaczone1", QStringLiteral("&Drukuj zaznaczone"), QKeySequence("Ctrl+P")},
            {"czcionka1", QStringLiteral("Czcionka"), QKeySequence("Ctrl+F")},
            {"Czcionka2", QStringLiteral("&Czcionka"), {}},
        };
        // Copy, save and print exist as two actions with the same keys. This loop checks what they
        // declare; which of the two a key press triggers is the matter of
        // shortcutsReachTheRightEntries.
        for (const Entry& e : entries) {
            QAction* action = Action(window, e.name);
            QVERIFY2(action, e.name);
            QCOMPARE(action->text(), e.caption);
            QCOMPARE(action->shortcut(), e.keys);
        }
        const QList<QAction*> titles = window.menuBar()->actions();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QStringLiteral("&Zynor"));
        QCOMPARE(titles[1]->text(), QStringLiteral("&Informacje"));
        // QMenu::actions() includes separators, so adding or removing one changes these sizes too.
        QCOMPARE(titles[0]->menu()->actions().size(), 9);
        QCOMPARE(titles[1]->menu()->actions().size(), 6);
    }

    // One window goes through the whole sequence, and later steps rely on the focus, text and rows
    // left by earlier ones. Keep the order when adding a step.
    void keysRunTheirCommands()
    {
        AppFolder folder(kQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        auto* counter = Child<QLabel>(*window, "licznik");

        // Enter with any modifier searches.
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                      Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                      Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            edit->setText(QStringLiteral("NIE"));
            edit->setFocus();
            // Emptied on each pass, so that the text compared below must come from this key press
            // and not from the pass before.
            counter->clear();
            QTest::keyClick(edit, Qt::Key_Return, modifiers);
            QCOMPARE(counter->text(), QStringLiteral("Wyszukane z wyrażeniem: \"NIE\", w liczbie: 3"));
        }
        // Enter in an empty box lists every quotation.
        edit->clear();
        // Key_Enter is the keypad key, distinct from the Key_Return used above; both have to work.
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(window->Results().rowCount(), 5);
        QTRY_COMPARE(QApplication::activeWindow(), window.get()); // back from the wait window

        // Alt+W focuses the box and lists nothing; Alt+S searches; Alt+L draws.
        window->ResultList().setFocus();
        // The list still holds five rows from the step before. Without clearing it, the row count
        // of 0 below could not show that Alt+W listed nothing.
        window->Results().Clear();
        // Two captions mark W: the label "&Wyszukaj:" and the button "Wyświetl &wszystkie". The
        // box has to win, with no listing started.
        QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(window->Results().rowCount(), 0);
        edit->setText(QStringLiteral("ręk"));
        // A button's accelerator clicks it a moment later.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        // "&Szukaj" and "&Strona WWW" both mark S. The one matching row shows that the search ran.
        QTRY_COMPARE(RowTexts(*window), QStringList{kQuotes[0]});
        QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
        // Fifty rows out of five quotations: the draw repeats quotations and does not stop at the
        // size of the collection.
        QTRY_COMPARE(window->Results().rowCount(), 50);

        // Alt+O presses "&O autorach", which shows the about box modally.
        QSignalSpy about(Child<QToolButton>(*window, "SpeedButton5"), &QToolButton::clicked);
        // A modal box runs its own event loop, so the test cannot go on to close it. The timer is
        // started before the key press and repeats, so it catches the box whenever it appears.
        QTimer closeAbout;
        QObject::connect(&closeAbout, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closeAbout.start(20);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(about.size(), 1);
        // Stopped before the next steps so that it cannot close a later modal widget.
        closeAbout.stop();
        // The offscreen platform leaves the hidden box active; a desktop
        // gives the activation back to the main window.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Alt+Z and Alt+I open the menus.
        for (const auto& [key, name] : {std::pair{Qt::Key_Z, "Edycja1"}, std::pair{Qt::Key_I, "Informacje1"}}) {
            auto* menu = Child<QMenu>(*window, name);
            QTest::keyClick(window.get(), key, Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            // An open popup takes the keyboard, so it has to be closed before the next Alt key is
            // sent to the window.
            menu->close();
        }

        // Tab: search box, list, preview.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->ResultList());
        QTest::keyClick(&window->ResultList(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->Preview());
    }

    // The spies count from the start of the test and are not reset, so the expected numbers are
    // running totals.
    void shortcutsReachTheRightEntries()
    {
        AppFolder folder(kQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        // Watches the "2" action of the pair that shares Ctrl+C. Had the key gone to
        // Kopiujzaznaczone1, or to neither because Qt found it ambiguous, this count would stay
        // put.
        QSignalSpy copy(Action(*window, "Kopiujzaznaczone2"), &QAction::triggered);
        QSignalSpy save(Action(*window, "Zapiszzaznaczonedopliku1"), &QAction::triggered);
        QSignalSpy print(Action(*window, "Drukujzaznaczone2"), &QAction::triggered);
        window->SetPrinter(std::make_unique<NoPrinter>());
        int fontDialogs = 0;
        // An empty optional stands for a cancelled dialog, so the font stays as it was. The lambda
        // refers to the local counter, hence the reset at the end of the test.
        SetFontChooserHook([&](const QFont&) {
            ++fontDialogs;
            return std::optional<QFont>();
        });

        // In the search box Ctrl+C copies the rows (none selected: an empty
        // text), not the box's selection.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        edit->setText(QStringLiteral("zaznaczony tekst"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 1);
        // The empty text has replaced "before", which shows that the copy command really ran and
        // was not just skipped.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        window->Preview().setFocus();
        window->Preview().selectAll();
        QTest::keyClick(&window->Preview(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        // Ctrl+F belongs to the list; Ctrl+S and Ctrl+P work anywhere.
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fontDialogs, 0);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        window->ResultList().setFocus();
        QTest::keyClick(&window->ResultList(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fontDialogs, 1);
        QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        // Three copies: from the box, the preview and the list. Save and print were pressed in the
        // box and in the list, which makes two each.
        QCOMPARE(copy.size(), 3);
        QCOMPARE(save.size(), 2);
        QCOMPARE(print.size(), 2);
        SetFontChooserHook({});
    }
};

// Covers the rows once they are listed: selection, editing, fonts and the height shared with the
// preview. Most checks compare row numbers with kQuotes indices, which works because a full
// listing keeps the order of the file.
class ResultListTest final : public QObject {
    Q_OBJECT
private slots:
    void thePreviewFollowsTheTopmostSelectedRow()
    {
        AppFolder folder(kQuotes);
        TMainFrm window(folder.Path());
        QTextEdit& preview = window.Preview();

        SelectRows(window, {0});
        QCOMPARE(preview.toPlainText(), kWelcomeRow);
        QCOMPARE(preview.alignment(), Qt::AlignHCenter);

        // Despite its name this handler lists the whole collection in file order, so row n is
        // kQuotes[n]. The button named SpeedButton3 does something else: it is the random draw
        // that Alt+L reaches.
        window.SpeedButton3Click();
        QCOMPARE(preview.toPlainText(), kWelcomeRow); // cleared list, preview kept
        SelectRows(window, {2});
        QCOMPARE(preview.toPlainText(), kQuotes[2]);
        SelectRows(window, {4});
        QCOMPARE(preview.toPlainText(), kQuotes[2]); // a row below leaves it
        SelectRows(window, {1});
        QCOMPARE(preview.toPlainText(), kQuotes[1]); // a row above moves it
        // The texts come in row order, not in the order of selection: rows were chosen as 2, 4, 1
        // and are returned as 1, 2, 4.
        QCOMPARE(window.SelectedTexts(), (std::vector<std::string>{ToCp1250(kQuotes[1]), ToCp1250(kQuotes[2]),
                                                                    ToCp1250(kQuotes[4])}));
        // Clearing the selection leaves no topmost row to follow, so the preview keeps the last
        // quotation.
        window.ResultList().clearSelection();
        QCOMPARE(preview.toPlainText(), kQuotes[1]);
        QVERIFY(window.SelectedTexts().empty());
    }

    void clicksSelectRows()
    {
        AppFolder folder(kQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the view, whose header would shift the position.
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                              view.visualRect(window->Results().index(row)).center());
        };
        click(3, Qt::NoModifier);
        QCOMPARE(window->Preview().toPlainText(), kQuotes[3]);
        click(1, Qt::ControlModifier);
        QCOMPARE(window->Preview().toPlainText(), kQuotes[1]);
        QCOMPARE(window->SelectedTexts(), (std::vector<std::string>{ToCp1250(kQuotes[1]), ToCp1250(kQuotes[3])}));
        click(4, Qt::ShiftModifier);
        // Shift extends from the row clicked last, row 1, to row 4, giving rows 1, 2, 3 and 4.
        QCOMPARE(window->SelectedTexts().size(), 4u);
    }

    void anEditedRowKeepsItsTextAndTheCollectionItsLine()
    {
        AppFolder folder(kQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        const QModelIndex second = window->Results().index(1);
        // Also selects the row, which is why SelectedTexts() returns the edited text further down.
        view.setCurrentIndex(second);
        view.edit(second);
        // The inline editor exists only while a row is being edited, so it is looked up anew after
        // each edit() call.
        auto* editor = view.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Zmieniony cytat ąę"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(FromCp1250(window->Results().TextAt(1)), QStringLiteral("Zmieniony cytat ąę"));
        QCOMPARE(window->SelectedTexts(), std::vector<std::string>{ToCp1250(QStringLiteral("Zmieniony cytat ąę"))});
        // The row holds its own copy of the text; an edit must not reach the loaded collection,
        // from which later listings are made.
        QCOMPARE(FromCp1250(window->Collection().Line(1)), kQuotes[1]);

        // Esc drops an edit.
        view.edit(second);
        editor = view.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("porzucony"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Qt may delete a closed editor a little later, so a hidden one that can still be found
        // counts as closed too.
        QTRY_VERIFY(!view.findChild<QLineEdit*>() || !view.findChild<QLineEdit*>()->isVisible());
        QCOMPARE(FromCp1250(window->Results().TextAt(1)), QStringLiteral("Zmieniony cytat ąę"));

        window->SpeedButton3Click();
        QCOMPARE(FromCp1250(window->Results().TextAt(1)), kQuotes[1]);
    }

    void aFontChangeKeepsTheColourAndCancelKeepsTheFont()
    {
        // 32768 is 0x008000: red 0, green 128, blue 0, the colour expected after the font change.
        // No size is given, so the dialog is offered the default of 8 points.
        AppFolder folder(kQuotes, "[Wyniki_font]\r\ncolor=32768\r\n");
        TMainFrm window(folder.Path());
        QWidget& list = window.ResultList();
        const QFont before = list.font();

        SetFontChooserHook([](const QFont&) { return std::optional<QFont>(); });
        window.czcionka1Click();
        QCOMPARE(list.font(), before);

        QFont initialSeen;
        SetFontChooserHook([&](const QFont& initial) {
            initialSeen = initial;
            QFont chosen(QStringLiteral("DejaVu Serif"), 14);
            // bold() holds for weights above Medium, so DemiBold passes the check below without
            // being exactly Bold.
            chosen.setWeight(QFont::DemiBold);
            chosen.setItalic(true);
            return std::optional<QFont>(chosen);
        });
        window.czcionka1Click();
        SetFontChooserHook({});
        QCOMPARE(initialSeen.pointSize(), 8);
        QCOMPARE(list.font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(list.font().bold());
        QVERIFY(list.font().italic());
        QCOMPARE(list.palette().color(QPalette::Text), QColor(0, 128, 0));
        // font() returns the family that was asked for, so this holds even on a machine without
        // that font.
        QCOMPARE(window.Preview().font().family(), QStringLiteral("MS Sans Serif"));
    }

    void theSplitterClosesAndLimitsThePreview()
    {
        AppFolder folder(kQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* splitter = Child<SplitterBar>(*window, "Splitter1");
        // Read before any drag, because the lower limit of the list is worked out from its height
        // at the start.
        const int list = window->ResultList().height();
        struct Drag {
            int dy;
            int height;
        };
        // The preview starts 100 high.
        const Drag drags[] = {{-20, 80}, {-69, 31}, {-70, 0}, {-100, 0}, {50, 150}, {list, 100 + list - 30}};
        // A height of 30 or less closes the preview: 100 - 69 = 31 stays, 100 - 70 = 30 becomes 0.
        // Downwards the list keeps 30: a drag by its full height gives 100 + list - 30.
        for (const Drag& drag : drags)
            QCOMPARE(splitter->HeightAfterDrag(drag.dy), drag.height);

        const QPoint grip(splitter->width() / 2, 1);
        QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
        // 80 up from 100 would leave 20, which is below the closing limit, so the real drag ends
        // at 0 like the computed ones.
        QTest::mouseMove(splitter, grip + QPoint(0, -80));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(0, -80));
        QCOMPARE(window->Preview().height(), 0);
        QCOMPARE(window->ResultList().y(), splitter->y() + splitter->height());
    }
};

// Looks into a scan while it is running. A callback queued before the command fires when the scan
// lets events through, records the state, and the test compares the records afterwards.
class ScanTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. With no interval between event rounds, even a short scan lets the
    // queued callback run in the middle of it.
    void init() { TMainFrm::SetPumpIntervalMs(0); }
    // The interval is static and outlives the window, so it is put back to 10 for whatever runs
    // next.
    void cleanup() { TMainFrm::SetPumpIntervalMs(10); }

    void theListingShowsTheWaitWindowAndRefusesASecondScan()
    {
        AppFolder folder(ManyQuotes(1000));
        TMainFrm window(folder.Path());
        window.show();
        auto* edit = Child<QLineEdit>(window, "Edit1");
        auto* status = Child<QStatusBar>(window, "StatusBar1");

        // The starting values are ones the checks reject, here and in the three variables below,
        // so a callback that did not run during the scan fails the test.
        bool sawWindow = false;
        int maximum = -1;
        std::string busy;
        QString shownStatus = QStringLiteral("unset");
        QTimer::singleShot(0, &window, [&] {
            // zaczekaj is a global pointer that is null outside a listing, hence the checks before
            // it is used.
            sawWindow = zaczekaj && zaczekaj->isVisible();
            if (zaczekaj)
                maximum = zaczekaj->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->maximum();
            busy = window.BusyText();
            shownStatus = status->currentMessage();
            // Started during the listing: all three are ignored.
            edit->setText(QStringLiteral("numer 7"));
            window.SpeedButton1Click();
            window.SpeedButton4onclick();
            window.SpeedButton3Click();
        });
        // Returns after the listing is complete, so the callback above has run inside this call.
        window.SpeedButton3Click();

        QVERIFY(sawWindow);
        QCOMPARE(maximum, 1001);
        QCOMPARE(busy, std::string("Trwa wyszukiwanie ..."));
        QCOMPARE(shownStatus, QString());
        // Shows that the search was refused: "numer 7" matches 7, 70 to 79 and 700 to 799, so it
        // would have left 111 rows.
        QCOMPARE(window.Results().rowCount(), 1000);
        QCOMPARE(zaczekaj, nullptr);
        QCOMPARE(window.BusyText(), std::string());
    }

    void aSearchShowsNoWaitWindowButSetsTheBusyMarker()
    {
        AppFolder folder(ManyQuotes(1000));
        TMainFrm window(folder.Path());
        auto* edit = Child<QLineEdit>(window, "Edit1");
        // Only a to z match without regard to case.
        edit->setText(QStringLiteral("żYCIU"));
        // Starts as true for the same reason as above, turned round: here the callback has to find
        // no window.
        bool sawWindow = true;
        std::string busy;
        QTimer::singleShot(0, &window, [&] {
            sawWindow = zaczekaj != nullptr;
            busy = window.BusyText();
        });
        window.SpeedButton1Click();
        QVERIFY(!sawWindow);
        QCOMPARE(busy, std::string("Trwa wyszukiwanie ..."));
        QCOMPARE(window.Results().rowCount(), 1000);
        QCOMPARE(Child<QLabel>(window, "licznik")->text(),
                 QStringLiteral("Wyszukane z wyrażeniem: \"żYCIU\", w liczbie: 1000"));
    }

    void theWaitWindowIsCentredOnTopAndFrameless()
    {
        Tzaczekaj wait;
        wait.Open(7);
        QCOMPARE(wait.size(), QSize(186, 63));
        QVERIFY(wait.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(wait.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(wait.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QCOMPARE(wait.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->geometry(), QRect(6, 42, 173, 16));
        wait.Advance();
        wait.Advance();
        // The bar is read after this call, which brings it up to the two steps counted by
        // Advance().
        wait.ShowPosition();
        QCOMPARE(wait.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 2);
    }
};

// The application object has to exist before any widget and outlive them all. Each test object
// lives in a block of its own and is gone before the next one starts.
int main(int argc, char* argv[])
{
    ZynorApplication app(argc, argv);
    int failures = 0;
    {
        StartUpTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        WindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ResultListTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ScanTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    // Reduced to 0 or 1 because many systems keep only the low eight bits of an exit status, so a
    // sum of 256 failures would look like success.
    return failures == 0 ? 0 : 1;
}

#include "ui_tests.moc"
