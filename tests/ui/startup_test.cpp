// The main window coming up: the exception report, a missing quote file,
// the designed placement and what the configuration file restores.

#include "core/baza.h"
#include "core/error.h"
#include "platform/qtcodec.h"
#include "tests/support/environmentguard.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/hookguard.h"
#include "tests/support/windowdriver.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace zynor;
using namespace zynor::test;

using OwnCopyPieceGuard = HookGuard<OwnCopyPieceHook, &SetOwnCopyPieceHook>;

// Builds the main window over prepared program folders and checks what it reports, shows and
// restores, after two tests of the exception report on its own. The quotes and settings are read
// while the window is constructed, so files, environment and the recorder of reports have to be in
// place before it. Many checks therefore follow the constructor directly; show is called where
// layout, painting or the later copy of the quote file matters.
class StartUpTest final : public QObject {
    Q_OBJECT
private slots:
    // The last character decides: a dot is added when it sorts after '.', which is 0x2E. So '!'
    // (0x21), ')' (0x29), a space (0x20) and the dot itself leave the text alone, while '/'
    // (0x2F), digits and letters get one. An empty message stays empty.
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
        QTest::newRow("slash sorts after dot") << "folder/" << "folder/.";
        QTest::newRow("digit") << "code 7" << "code 7.";
    }
    void reportTextAddsADotOnlyAfterHigherBytes()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ExceptionReportText(message.toStdString())), shown);
    }

    // The exceptions leave timer callbacks inside the event loop, so the test goes on only if they
    // are caught on the way. The second one shows that the loop still runs after the first, and
    // that a standard exception is reported just like the program's own Error.
    void handlerExceptionIsReportedAndTheProgramCarriesOn()
    {
        DesktopDoubles recorder;
        // As the context object of both timers it cancels them if it is destroyed before they
        // fire.
        QObject thrower;
        QTimer::singleShot(0, &thrower, [] { throw Error("Unable to write to /x/konfiguracja.ini"); });
        QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("boom"); });
        // Nothing has been thrown until here: the timers fire once this wait runs the event loop.
        QTest::qWait(20);
        QCOMPARE(recorder.reports,
                 (std::vector<std::string>{"Unable to write to /x/konfiguracja.ini.", "boom."}));
    }

    void missingQuoteFileIsReportedAndTheWindowStillOpens()
    {
        // Made without quotes, the folder has no quote file.
        AppFolder folder;
        DesktopDoubles recorder;
        TMainFrm window(folder.Path());
        // The report is there before show is called, so the file was tried in the constructor, and
        // the failure did not leave it as an exception.
        QCOMPARE(recorder.reports,
                 (std::vector<std::string>{"Cannot open file " + folder.Path() + "dane/cytaty/cytaty.dbc."}));
        QCOMPARE(window.windowTitle(), QStringLiteral("BRINO Software Zynor 4.2 (04032003)"));
        QCOMPARE(window.AppDir(), folder.Path());
        // With no collection the counter stays blank instead of showing a count of 0.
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
        AppFolder folder(kFiveQuotes);
        DesktopDoubles recorder;
        TMainFrm window(folder.Path());
        QVERIFY(recorder.reports.empty());
        // Read before show, so no window manager has had a chance to move the window.
        QCOMPARE(window.pos(), QPoint(315, 250));
        QCOMPARE(window.size(), QSize(616, 518));
        // The designed size is also the smallest one allowed.
        QCOMPARE(window.minimumSize(), QSize(616, 518));
        QCOMPARE(window.Preview().height(), 100);
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 5"));
        // At the start the list holds a single welcome row, not the five quotes; a listing has to
        // be run to bring them in.
        QCOMPARE(RowTexts(window), QStringList{kWelcomeRow});
        QCOMPARE(window.Results().IconAt(0), 1);
        // The icon number alone is not enough: the model must also hand the view something to draw
        // for it.
        QCOMPARE(window.Results().data(window.Results().index(0), Qt::DecorationRole).isNull(), false);
    }

    void configurationRestoresPlacementFontsAndPreviewHeight()
    {
        AppFolder folder(kFiveQuotes);
        // The names cross over: Wyniki_font goes to the result list and LOOpa_font to the preview,
        // yet Wyniki-height sets the height of the preview.
        folder.WriteConfig("[MainFrm]\r\nleft=40\r\ntop=30\r\nwidth=700\r\nheight=600\r\n"
                           "[konfiguracja]\r\nWyniki-height=57\r\n"
                           "[Wyniki_font]\r\nface=DejaVu Serif\r\nbold=1\r\n"
                           "[LOOpa_font]\r\nitalic=1\r\ncolor=255\r\n");
        DesktopDoubles recorder;
        TMainFrm window(folder.Path());
        QVERIFY(recorder.reports.empty());
        // 700 by 600 lies above the minimum of 616 by 518, so the saved size holds unchanged.
        QCOMPARE(window.geometry().size(), QSize(700, 600));
        QCOMPARE(window.Preview().height(), 57);
        QCOMPARE(window.ResultList().font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(window.ResultList().font().bold());
        QVERIFY(window.Preview().font().italic());
        // The colour number keeps red in its lowest byte: 255 is 0x0000FF, which gives red 255,
        // green 0 and blue 0.
        QCOMPARE(window.Preview().palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // The saved 5000 is cut to the usable height of the screen. The window keeps its designed size
    // all the same, and it is the list that gives way, down to a height of 0.
    void aWindowTooSmallForThePreviewLeavesTheListNoRoom()
    {
        AppFolder folder(kFiveQuotes);
        folder.WriteConfig("[konfiguracja]\r\nWyniki-height=5000\r\n");
        TMainFrm window(folder.Path());
        window.show();
        // Taller than the screen it could never be seen whole.
        QCOMPARE(window.Preview().height(), window.screen()->availableGeometry().height());
        QCOMPARE(window.size(), QSize(616, 518));
        QCOMPARE(window.ResultList().height(), 0);
    }

    // Whatever the data folder holds, the window opens and paints: a FIFO as
    // the quote file would block the open, and the largest numbers in the
    // settings once overflowed the layout.
    void oddFilesAndSettingsNeitherBlockNorCrash()
    {
        AppFolder folder;
        // No writer ever opens this FIFO, so a plain blocking open for reading would hang the
        // test. It has to be reported in the same words as a missing file.
        QVERIFY(::mkfifo(folder.QuoteFile().c_str(), 0600) == 0);
        // 2147483647 is the largest 32-bit signed integer, so even left plus width would overflow
        // if added as int.
        folder.WriteConfig("[MainFrm]\r\nleft=2147483647\r\ntop=2147483647\r\nwidth=2147483647\r\n"
                           "height=2147483647\r\n[konfiguracja]\r\nWyniki-height=2147483647\r\n");
        DesktopDoubles recorder;
        TMainFrm window(folder.Path());
        QCOMPARE(recorder.reports, (std::vector<std::string>{"Cannot open file " + folder.QuoteFile() + "."}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.grab().isNull());
        const QRect area = window.screen()->availableGeometry();
        // The designed height wins on a low screen: with 480 usable pixels the limit is 518, with
        // 1000 it is 1000.
        QVERIFY(window.height() <= std::max(518, area.height()));
        QCOMPARE(window.Preview().height(), area.height());
    }

    // A collection of the user's own, as zynor-import writes it without -o,
    // is read in place of the shipped one; without it the shipped one again.
    void theUsersOwnCollectionTakesThePlaceOfTheShippedOne()
    {
        AppFolder folder(kFiveQuotes);
        TempFolder dataHome("zynor-data-home");
        // Stays in force to the end of the test, so the last window differs from the first just by
        // the removed file.
        const EnvironmentGuard data("XDG_DATA_HOME", dataHome.Path());
        const std::string own = dataHome.File("zynor/cytaty.dbc");
        QVERIFY(std::filesystem::create_directory(dataHome.File("zynor")));
        // The blank line at the end is not a quote: the counter below expects 2.
        WriteBytes(own, "Moja pierwsza\r\nMoja druga\r\n\r\n");
        {
            DesktopDoubles recorder;
            TMainFrm window(folder.Path());
            QVERIFY(recorder.reports.empty());
            QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 2"));
            // Lines are numbered from 0, so Line(1) is the second quote.
            QCOMPARE(std::string(window.Collection().Line(1)), std::string("Moja druga"));
        }
        std::filesystem::remove(own);
        TMainFrm window(folder.Path());
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 5"));
    }

    // The quote file written in place as the window starts, before the
    // collection has its own copy: once the copy is taken, the counter and
    // every listed row are of the file as written, never the old line
    // boundaries over the new bytes.
    void aQuoteFileWrittenInPlaceAtStartUpIsTakenWhole()
    {
        AppFolder folder(kFiveQuotes);
        // The lengths differ widely from one quote to the next, so line boundaries kept from the
        // old file would cut these rows in the wrong places.
        const QStringList written{QStringLiteral("Krótki"),
                                  QStringLiteral("Znacznie dłuższy cytat niż każdy z pięciu, które były w pliku przedtem, "
                                                 "zapisany na miejscu starego"),
                                  QStringLiteral("Trzeci")};
        std::string bytes;
        for (const QString& quote : written)
            bytes += ToCp1250(quote) + "\r\n";
        TMainFrm window(folder.Path());
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 5"));
        // Set after the constructor has counted the old five quotes and before show, so the file
        // changes while the copy is being taken. Each call writes the same bytes again. The guard
        // is declared last and so goes first, before the folder and the bytes its lambda refers
        // to.
        const OwnCopyPieceGuard slowed([&](std::size_t) { WriteBytes(folder.QuoteFile(), bytes + "KONIEC\r\n"); });
        window.show();
        // The copy is finished some time after show, with the event loop running, so the counter
        // is polled. The 3 can come only from the text the hook wrote; the closing KONIEC line is
        // not counted.
        QTRY_COMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Cytatów w bazie: 3"));
        // The listing must read the new copy as well: a correct counter alone would not show that
        // the rows are cut at the new boundaries.
        window.SpeedButton3Click();
        QCOMPARE(RowTexts(window), written);
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Wyszukane z wyrażeniem: \"\", w liczbie: 3"));
    }
};

ZYNOR_WINDOW_TEST_MAIN(StartUpTest)
#include "startup_test.moc"
