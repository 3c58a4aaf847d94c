// What the program is busy with, asked by every command that must not start
// inside a scan or a print job: a print started inside the full listing, and
// inside that print a close, a search, a draw and a second print.

#include "core/scan.h"
#include "platform/textprinter.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/busystate.h"
#include "ui/czekaj.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

using namespace zynor;
using namespace zynor::test;

namespace {

// A printer that runs a probe while its one page is under way.
class ProbingPrinter final : public TextPrinter {
public:
    explicit ProbingPrinter(std::function<void()> probe) : m_probe(std::move(probe)) {}
    bool HasPrinter() const override { return true; }
    void PrintFile(const std::string&, ProgressSink& progress, MessagePump&) override
    {
        ++jobs;
        progress.Open(1);
        m_probe();
        progress.Advance();
        progress.Close();
    }
    int jobs = 0;

private:
    std::function<void()> m_probe;
};

QStringList NumberedQuotes(int count)
{
    QStringList quotes;
    for (int i = 0; i < count; ++i)
        quotes << QStringLiteral("Cytat numer %1").arg(i);
    return quotes;
}

} // namespace

class BusyStateTest final : public QObject {
    Q_OBJECT
private slots:
    void aPrintInsideTheListingLeavesItBusyAndRefusesWhatWouldClearIt()
    {
        const PumpAtEveryChance pump;
        AppFolder folder(NumberedQuotes(3000));
        auto window = ShownWindow(folder);
        QVERIFY(window);
        DesktopDoubles desktop;
        const BusyState& busy = window->Busy();
        auto* status = Child<QStatusBar>(*window, "StatusBar1");
        const auto shownStatus = [&] { return status->property(BusyState::kViewProperty).toString(); };

        const Tzaczekaj* listingWait = nullptr;
        bool inPrint = false;
        bool printOwnWait = false;
        bool afterPrint = false;
        int rowsInPrint = -1;
        auto* printer = new ProbingPrinter([&] {
            inPrint = busy.IsScanning() && busy.IsPrinting() && shownStatus() == QStringLiteral("Trwa wyszukiwanie ...");
            printOwnWait = busy.WaitWindow() != nullptr && busy.WaitWindow() != listingWait;
            rowsInPrint = window->Results().rowCount();
            QVERIFY(!window->close());
            Child<QLineEdit>(*window, "Edit1")->setText(QStringLiteral("numer 7"));
            window->SpeedButton1Click();
            window->SpeedButton4onclick();
            window->Drukujzaznaczone1Click();
        });
        desktop.UsePrinter(std::unique_ptr<TextPrinter>(printer));
        QTimer::singleShot(0, window.get(), [&] {
            listingWait = busy.WaitWindow();
            SelectRows(*window, {0, 1});
            window->Drukujzaznaczone1Click();
            // Back in the listing: still busy with it, its wait window current again.
            afterPrint = busy.IsScanning() && !busy.IsPrinting() && busy.Text() == kBusyText
                         && shownStatus() == QStringLiteral("Trwa wyszukiwanie ...") && busy.WaitWindow() == listingWait;
            QVERIFY(!window->close());
        });
        window->SpeedButton3Click();

        QVERIFY(listingWait != nullptr);
        QVERIFY(inPrint);
        QVERIFY(printOwnWait);
        QVERIFY(afterPrint);
        QCOMPARE(printer->jobs, 1);
        // Neither the search nor the draw touched the listing's rows.
        QVERIFY(rowsInPrint > 0);
        QCOMPARE(window->Results().rowCount(), 3000);
        QCOMPARE(RowTexts(*window).last(), QStringLiteral("Cytat numer 2999"));
        QCOMPARE(desktop.asked.size(), std::size_t{2});
        for (const MessageRequest& request : desktop.asked)
            QCOMPARE(request.text, std::string("Program pracuje ..."));

        QVERIFY(!busy.IsBusy());
        QCOMPARE(busy.Text(), std::string());
        QCOMPARE(shownStatus(), QString());
        QCOMPARE(busy.WaitWindow(), nullptr);
        // Idle again: the close asks its question (answered No).
        QVERIFY(!window->close());
        QCOMPARE(desktop.asked.size(), std::size_t{3});
        QCOMPARE(desktop.asked[2].text, std::string("Zakończyć pracę programu?"));
    }
};

ZYNOR_WINDOW_TEST_MAIN(BusyStateTest)
#include "busystate_test.moc"
