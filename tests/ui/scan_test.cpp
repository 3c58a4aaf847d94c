// The scans as the window runs them: the wait window during a listing, the
// busy marker, and a second scan refused while one runs.

#include "tests/support/windowdriver.h"
#include "ui/blockprogressbar.h"
#include "ui/busystate.h"
#include "ui/czekaj.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
            const Tzaczekaj* wait = window.Busy().WaitWindow();
            sawWindow = wait && wait->isVisible();
            if (wait)
                maximum = wait->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->maximum();
            busy = window.Busy().Text();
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
        QCOMPARE(window.Busy().WaitWindow(), nullptr);
        QCOMPARE(window.Busy().Text(), std::string());
        // The counter quotes what the listing applied, not what was typed meanwhile.
        QCOMPARE(Child<QLabel>(window, "licznik")->text(), QStringLiteral("Wyszukane z wyrażeniem: \"\", w liczbie: 1000"));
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
            sawWindow = window.Busy().WaitWindow() != nullptr;
            busy = window.Busy().Text();
        });
        window.SpeedButton1Click();
        QVERIFY(!sawWindow);
        QCOMPARE(busy, std::string("Trwa wyszukiwanie ..."));
        QCOMPARE(window.Results().rowCount(), 1000);
        QCOMPARE(Child<QLabel>(window, "licznik")->text(),
                 QStringLiteral("Wyszukane z wyrażeniem: \"żYCIU\", w liczbie: 1000"));
    }

    // The designed places hold where the text fits; a wider face moves the
    // right edge out, so the text is never cut and the bar never under it.
    void theWaitWindowFitsItsTextAndIsCentredOnTop_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("the face this machine shows") << QString();
        QTest::newRow("a wide face") << QStringLiteral("DejaVu Sans Mono");
    }

    void theWaitWindowFitsItsTextAndIsCentredOnTop()
    {
        QFETCH(QString, face);
        const QString designedFace = QStringLiteral("MS Sans Serif");
        if (!face.isEmpty())
            QFont::insertSubstitution(designedFace, face);
        Tzaczekaj wait;
        QFont::removeSubstitutions(designedFace);
        wait.Open(7);

        const QRect text = wait.findChild<QLabel*>(QStringLiteral("Label1"))->geometry();
        const QRect bar = wait.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->geometry();
        const int rightMargin = 186 - 6 - 173;
        QCOMPARE(text.topLeft(), QPoint(48, 16));
        QCOMPARE(text.width(), wait.findChild<QLabel*>(QStringLiteral("Label1"))->sizeHint().width());
        QCOMPARE(wait.width(), std::max(186, text.right() + 1 + rightMargin));
        QCOMPARE(wait.height(), 63);
        QCOMPARE(bar, QRect(6, 42, wait.width() - 6 - rightMargin, 16));
        QVERIFY(bar.top() > text.bottom());
        if (!face.isEmpty())
            QVERIFY(wait.width() > 186);

        QVERIFY(wait.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(wait.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(wait.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        wait.Advance();
        wait.Advance();
        wait.ShowPosition();
        QCOMPARE(wait.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 2);
    }

    // Read along the bar's middle: runs of the highlight colour with gaps
    // between them, as many as the value has reached.
    void theBarFillsInBlocks()
    {
        BlockProgressBar bar;
        bar.resize(173, 16);
        bar.setRange(0, 100);
        const QColor fill = bar.palette().color(QPalette::Highlight);
        const auto blocksShown = [&] {
            const QImage image = bar.grab().toImage();
            int runs = 0;
            bool inside = false;
            for (int x = 0; x < image.width(); ++x) {
                const bool filled = image.pixelColor(x, image.height() / 2) == fill;
                runs += filled && !inside ? 1 : 0;
                inside = filled;
            }
            return runs;
        };
        struct Step {
            int value;
            int blocks;
        };
        // 165 pixels inside the frame, blocks 8 wide and 2 apart.
        for (const Step step : {Step{0, 0}, Step{1, 1}, Step{6, 1}, Step{7, 2}, Step{50, 9}, Step{100, 17}}) {
            bar.setValue(step.value);
            QCOMPARE(bar.BlockCount(), step.blocks);
            QCOMPARE(blocksShown(), step.blocks);
        }
    }

    // A key or the window manager asking the wait window to close reaches
    // the main window's close request; its answer shows over the wait
    // window, which stays, and the listing goes on to its end.
    void closingTheWaitWindowAsksTheMainWindowAndAnswersOverIt()
    {
        const PumpAtEveryChance pump;
        AppFolder folder(ManyQuotes(3000));
        TMainFrm window(folder.Path());
        window.show();

        bool waitStayed = false;
        QTimer::singleShot(0, &window, [&] {
            Tzaczekaj* wait = window.Busy().WaitWindow();
            wait->close();
            waitStayed = wait->isVisible();
        });
        QStringList answers;
        QStringList owners;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answers << box->text();
                owners << (box->parentWidget() ? box->parentWidget()->objectName() : QString());
                box->close();
            }
        });
        boxes.start(5);
        window.SpeedButton3Click();
        boxes.stop();

        QVERIFY(waitStayed);
        QCOMPARE(answers, QStringList{QStringLiteral("Program pracuje ...")});
        QCOMPARE(owners, QStringList{QStringLiteral("zaczekaj")});
        QCOMPARE(window.Results().rowCount(), 3000);
        QVERIFY(window.isVisible());
        QCOMPARE(window.Busy().WaitWindow(), nullptr);
    }
};

ZYNOR_WINDOW_TEST_MAIN(ScanTest)
#include "scan_test.moc"
