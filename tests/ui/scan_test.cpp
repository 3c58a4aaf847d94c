// The scans as the window runs them: the wait window during a listing, the
// busy marker, and a second scan refused while one runs.

#include "tests/support/windowdriver.h"
#include "ui/czekaj.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <string>

using namespace zynor;
using namespace zynor::test;

namespace {

QStringList ManyQuotes(int count)
{
    QStringList quotes;
    for (int i = 0; i < count; ++i)
        quotes << QStringLiteral("Cytat numer %1 o życiu").arg(i);
    return quotes;
}

} // namespace

class ScanTest final : public QObject {
    Q_OBJECT
private slots:
    void theListingShowsTheWaitWindowAndRefusesASecondScan()
    {
        const PumpAtEveryChance pump;
        AppFolder folder(ManyQuotes(1000));
        TMainFrm window(folder.Path());
        window.show();
        auto* edit = Child<QLineEdit>(window, "Edit1");
        auto* status = Child<QStatusBar>(window, "StatusBar1");

        bool sawWindow = false;
        int maximum = -1;
        std::string busy;
        QString shownStatus = QStringLiteral("unset");
        QTimer::singleShot(0, &window, [&] {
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
        window.SpeedButton3Click();

        QVERIFY(sawWindow);
        QCOMPARE(maximum, 1001);
        QCOMPARE(busy, std::string("Trwa wyszukiwanie ..."));
        QCOMPARE(shownStatus, QString());
        QCOMPARE(window.Results().rowCount(), 1000);
        QCOMPARE(zaczekaj, nullptr);
        QCOMPARE(window.BusyText(), std::string());
    }

    void aSearchShowsNoWaitWindowButSetsTheBusyMarker()
    {
        const PumpAtEveryChance pump;
        AppFolder folder(ManyQuotes(1000));
        TMainFrm window(folder.Path());
        auto* edit = Child<QLineEdit>(window, "Edit1");
        // Only a to z match without regard to case.
        edit->setText(QStringLiteral("żYCIU"));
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
        wait.ShowPosition();
        QCOMPARE(wait.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 2);
    }
};

ZYNOR_WINDOW_TEST_MAIN(ScanTest)
#include "scan_test.moc"
