// One window figure in a process of its own, for bench_ui: the program's own
// start-up (the same RunProgram as the zynor executable) on a given program
// folder, then one operation as a user starts it, watched from inside the
// process.
//
// usage: zynor_benchwindow MODE APPDIR [FILE]
//   startup APPDIR      the program until its main window is painted
//   listing APPDIR      "Wyświetl wszystkie", the first listing of the process
//   search APPDIR       the full listing, then a search for a frequent phrase
//   copy APPDIR FILE    listing, Ctrl+A, Ctrl+C twice; then xclip pastes the
//                       Unicode text into FILE while the window is watched
//   html APPDIR FILE    listing, Ctrl+A, Ctrl+S with FILE as the chosen name
//   print APPDIR        listing, Ctrl+A, Ctrl+P on the machine's printer
//   printing APPDIR FILE  listing, the first rows selected, Ctrl+P on a PDF
//                       printer writing FILE
//   preview APPDIR      listing of a collection of long lines, each selected
//   markedpreview APPDIR  searches in that collection, the row found selected
//                       and its matches marked in the preview
//   markedpaint APPDIR  the maximized window's list painted anew, a screen of
//                       the full listing, then of a search for every word
//                       whose matches mark every row many times
//   close APPDIR        listing, Ctrl+A, Ctrl+C, then the close request
//                       answered "Tak"
//   authors APPDIR      the author index built at its first use, then the
//                       quotations of the author with the most listed
//   favourites APPDIR   listing, the first 100,000 rows selected, Ctrl+D
//
// Writes "key value" lines to standard output: times in seconds, sizes in
// bytes, "painted_ns" and "answered_ns" on the system's monotonic clock, so
// the caller can set them against the moment it started the process.

#include "bench/benchfigures.h"
#include "bench/benchphrases.h"
#include "bench/benchwatch.h"
#include "platform/codec.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/exportfakes.h"
#include "tests/support/filesystemrecorder.h"
#include "tests/support/pdftextprinter.h"
#include "ui/browsemenu.h"
#include "ui/busystate.h"
#include "ui/czekaj.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/program.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace zynor::bench;

namespace {

// The longest time the event loop went without a turn: a timer due every
// millisecond fires at each turn, nested loops included, and costs the
// machine next to nothing between turns.
class StallWatch final {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_timer.start();
    }
    // The longest gap so far, the one still open included.
    double LongestSeconds()
    {
        Tick();
        return static_cast<double>(m_longestNs) / 1e9;
    }

private:
    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = std::max(m_longestNs, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestNs = 0;
};

// Lets the event loop run for a while, as a user pauses between two steps.
void Settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the command as the event loop would run a key's or a click's handler,
// and returns the seconds until the loop has taken its next turn after it
// (the rows or the files it made are then painted or written).
double TimeCommand(const std::function<void()>& command)
{
    QEventLoop loop;
    std::int64_t start = 0;
    std::int64_t end = 0;
    QTimer::singleShot(0, &loop, [&] {
        start = NowNs();
        command();
        QTimer::singleShot(0, &loop, [&] {
            end = NowNs();
            loop.quit();
        });
    });
    loop.exec();
    return static_cast<double>(end - start) / 1e9;
}

QAction* Action(zynor::TMainFrm& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    if (action == nullptr)
        Fail(std::string("no action ") + name);
    return action;
}

void ListAll(zynor::TMainFrm& window)
{
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    Settle(200);
}

void SelectAll(zynor::TMainFrm& window)
{
    window.ResultList().setFocus();
    window.ResultList().selectAll();
    Settle(200);
}

long long FileSize(const std::string& path)
{
    return QFile(QString::fromStdString(path)).size();
}

// The operations, each run once the window has been painted and has settled.

void Listing(zynor::TMainFrm& window)
{
    const PeakGrowth peak;
    StallWatch stalls;
    const double seconds = TimeCommand([&] { window.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click(); });
    Put("seconds", seconds);
    Put("stall", stalls.LongestSeconds());
    PutInt("peak_growth", peak.Bytes());
    PutInt("rows", window.Results().rowCount());
}

void Search(zynor::TMainFrm& window)
{
    ListAll(window);
    const std::u16string phrase = zynor::DecodeCp1250(zynor::bench::kFrequentPhrase);
    window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromStdU16String(phrase));
    StallWatch stalls;
    const double seconds = TimeCommand([&] { window.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click(); });
    Put("seconds", seconds);
    Put("stall", stalls.LongestSeconds());
    PutInt("rows", window.Results().rowCount());
}

// The text the clipboard should hold: every row and CR LF.
long long SelectedTextBytes(zynor::TMainFrm& window)
{
    long long bytes = 0;
    for (int row = 0; row < window.Results().rowCount(); ++row)
        bytes += static_cast<long long>(window.Results().TextAt(row).size()) + 2;
    return bytes;
}

void Copy(zynor::TMainFrm& window, const std::string& pasteFile)
{
    ListAll(window);
    SelectAll(window);
    PutInt("text_bytes", SelectedTextBytes(window));
    {
        const PeakGrowth peak;
        StallWatch stalls;
        const double first = TimeCommand([&] { Action(window, "Kopiujzaznaczone2")->trigger(); });
        Settle(100);
        const double second = TimeCommand([&] { Action(window, "Kopiujzaznaczone2")->trigger(); });
        Put("seconds", std::max(first, second));
        Put("first_seconds", first);
        Put("second_seconds", second);
        Put("stall", stalls.LongestSeconds());
        PutInt("peak_growth", peak.Bytes());
    }
    Settle(100);

    // Another program pastes the text while the window goes on.
    const PeakGrowth peak;
    StallWatch stalls;
    QProcess xclip;
    xclip.setStandardOutputFile(QString::fromStdString(pasteFile));
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    const std::int64_t start = NowNs();
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 QStringLiteral("UTF8_STRING")});
    loop.exec();
    const std::int64_t end = NowNs();
    if (xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
        Fail("xclip did not paste");
    Put("paste_seconds", static_cast<double>(end - start) / 1e9);
    Put("paste_stall", stalls.LongestSeconds());
    PutInt("paste_peak_growth", peak.Bytes());
    PutInt("paste_bytes", FileSize(pasteFile));

    // What was pasted must be the text the program copied.
    const QByteArray bytes =
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain;charset=windows-1250"));
    QFile pasted(QString::fromStdString(pasteFile));
    pasted.open(QIODevice::ReadOnly);
    const QString expected = QString::fromStdU16String(zynor::DecodeCp1250(std::string_view(bytes.data(), bytes.size())));
    PutInt("paste_matches", pasted.readAll() == expected.toUtf8() ? 1 : 0);
}

void Html(zynor::TMainFrm& window, const std::string& file)
{
    ListAll(window);
    SelectAll(window);
    PutInt("text_bytes", SelectedTextBytes(window));
    zynor::test::DesktopDoubles desktop;
    desktop.UseSaveNames(std::make_unique<zynor::test::ScriptedNames>(file));
    const PeakGrowth peak;
    StallWatch stalls;
    Put("seconds", TimeCommand([&] { Action(window, "Zapiszzaznaczonedopliku1")->trigger(); }));
    Put("stall", stalls.LongestSeconds());
    PutInt("peak_growth", peak.Bytes());
    PutInt("file_bytes", FileSize(file + ".html"));
}

// A printer that takes the job and prints nothing: the figure is the print
// file, and a machine without a printer would otherwise stop at the message
// that says so.
class SilentPrinter final : public zynor::TextPrinter {
public:
    bool HasPrinter() const override { return true; }
    void PrintFile(const std::string&, zynor::ProgressSink&, zynor::MessagePump&) override {}
};

void Print(zynor::TMainFrm& window)
{
    ListAll(window);
    SelectAll(window);
    zynor::test::DesktopDoubles desktop;
    desktop.UsePrinter(std::make_unique<SilentPrinter>());
    PutInt("text_bytes", SelectedTextBytes(window));
    const PeakGrowth peak;
    StallWatch stalls;
    Put("seconds", TimeCommand([&] { Action(window, "Drukujzaznaczone2")->trigger(); }));
    Put("stall", stalls.LongestSeconds());
    PutInt("peak_growth", peak.Bytes());
    PutInt("file_bytes", FileSize(window.Paths().PrintFile()));
}

// Printing itself, on a printer that writes a PDF: the first rows of the
// list, so that a run takes seconds rather than minutes.
void Printing(zynor::TMainFrm& window, const std::string& pdf)
{
    constexpr int kRows = 20'000;
    ListAll(window);
    window.ResultList().setFocus();
    window.ResultList().selectionModel()->select(
        QItemSelection(window.Results().index(0), window.Results().index(kRows - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Settle(200);
    zynor::test::DesktopDoubles desktop;
    desktop.UsePrinter(std::make_unique<zynor::test::PdfTextPrinter>(pdf));
    StallWatch stalls;
    std::size_t maximum = 0;
    QTimer peek;
    QObject::connect(&peek, &QTimer::timeout, [&] {
        if (const zynor::Tzaczekaj* wait = window.Busy().WaitWindow())
            maximum = std::max(maximum, wait->Position());
    });
    peek.start(5);
    Put("seconds", TimeCommand([&] { Action(window, "Drukujzaznaczone2")->trigger(); }));
    Put("stall", stalls.LongestSeconds());
    PutInt("progress_seen", static_cast<long long>(maximum));
    PutInt("pdf_bytes", FileSize(pdf));
}

void Preview(zynor::TMainFrm& window)
{
    ListAll(window);
    double longest = 0;
    for (int row : {1, 2, 0, 1, 2}) {
        const std::int64_t start = NowNs();
        window.ResultList().selectionModel()->select(window.Results().index(row),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        window.Preview().viewport()->repaint();
        QCoreApplication::processEvents();
        longest = std::max(longest, static_cast<double>(NowNs() - start) / 1e9);
    }
    Put("seconds", longest);
}

void SearchFor(zynor::TMainFrm& window, const QString& phrase)
{
    window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(phrase);
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    Settle(200);
}

// The preview of a ten-megabyte line with its matches marked: a phrase of
// every few letters of the line with spaces, and one that the line without
// spaces holds at every position.
void MarkedPreview(zynor::TMainFrm& window)
{
    double longest = 0;
    for (const QString& phrase : {QStringLiteral("ab"), QStringLiteral("xx")}) {
        SearchFor(window, phrase);
        const std::int64_t start = NowNs();
        window.ResultList().selectionModel()->select(window.Results().index(0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        window.Preview().viewport()->repaint();
        QCoreApplication::processEvents();
        longest = std::max(longest, static_cast<double>(NowNs() - start) / 1e9);
        if (window.Preview().extraSelections().isEmpty())
            Fail("nothing marked in the preview");
    }
    Put("seconds", longest);
}

// The median time of painting the list's screen of rows anew.
double ListPaintSeconds(zynor::TMainFrm& window)
{
    std::vector<double> times;
    for (int k = 0; k < 15; ++k) {
        const std::int64_t start = NowNs();
        window.ResultList().viewport()->repaint();
        times.push_back(static_cast<double>(NowNs() - start) / 1e9);
    }
    return Median(times);
}

void MarkedPaint(zynor::TMainFrm& window)
{
    window.setWindowState(Qt::WindowMaximized);
    Settle(300);
    ListAll(window);
    Put("plain_seconds", ListPaintSeconds(window));
    Action(window, "SzukajWszystkichSlow1")->setChecked(true);
    SearchFor(window, QStringLiteral("i w"));
    Put("seconds", ListPaintSeconds(window));
    PutInt("rows", window.Results().rowCount());
    const zynor::ResultView& list = window.ResultList();
    PutInt("shown_rows", list.viewport()->height() / std::max(1, list.rowHeight(0)));
}

// Closing the window as the other figures leave it: a million rows listed
// and selected, their text on the clipboard.
void Close(zynor::TMainFrm& window)
{
    ListAll(window);
    SelectAll(window);
    Action(window, "Kopiujzaznaczone2")->trigger();
    Settle(200);
    zynor::test::DesktopDoubles desktop;
    desktop.showMessage = [](QWidget*, const zynor::MessageRequest& request) {
        if (request.buttons == zynor::MessageButtons::YesNo) {
            PutInt("answered_ns", NowNs());
            std::fflush(stdout);
            return zynor::MessageAnswer::Yes;
        }
        return zynor::MessageAnswer::Ok;
    };
    Action(window, "Zakoczprogram1")->trigger();
}

// The first "Autorzy cytatów…" builds the index; choosing the author then
// lists the quotations.
void Authors(zynor::TMainFrm& window)
{
    auto* browse = window.findChild<zynor::BrowseMenu*>();
    const PeakGrowth peak;
    Put("index_seconds", TimeCommand([&] { browse->Authors(); }));
    PutInt("index_peak_growth", peak.Bytes());
    const auto& authors = browse->Authors().Authors();
    const auto largest = std::max_element(authors.begin(), authors.end(),
                                          [](const auto& a, const auto& b) { return a.count < b.count; });
    StallWatch stalls;
    Put("listing_seconds", TimeCommand([&] { browse->ListAuthor(static_cast<std::size_t>(largest - authors.begin())); }));
    Put("stall", stalls.LongestSeconds());
    PutInt("rows", window.Results().rowCount());
}

// Ctrl+D on 100,000 selected rows: they become favourites and the file is
// written, once.
void Favourites(zynor::TMainFrm& window)
{
    constexpr int kRows = 100'000;
    ListAll(window);
    window.ResultList().setFocus();
    window.ResultList().selectionModel()->select(
        QItemSelection(window.Results().index(0), window.Results().index(kRows - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Settle(200);
    zynor::test::FileSystemRecorder files;
    StallWatch stalls;
    Put("seconds", TimeCommand([&] { Action(window, "DodajDoUlubionych1")->trigger(); }));
    Put("stall", stalls.LongestSeconds());
    const auto renamed = files.Renamed();
    PutInt("writes", std::count(renamed.begin(), renamed.end(), window.Paths().FavouritesFile()));
    PutInt("favourites", static_cast<long long>(window.findChild<zynor::BrowseMenu*>()->FavouriteQuotations().Count()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        Fail("usage: zynor_benchwindow MODE APPDIR [FILE]");
    const std::string mode = argv[1];
    const std::string file = argc > 3 ? argv[3] : std::string();
    const std::map<std::string, std::function<void(zynor::TMainFrm&)>> operations = {
        {"startup", [](zynor::TMainFrm&) {}},
        {"listing", Listing},
        {"search", Search},
        {"copy", [&](zynor::TMainFrm& w) { Copy(w, file); }},
        {"html", [&](zynor::TMainFrm& w) { Html(w, file); }},
        {"print", Print},
        {"printing", [&](zynor::TMainFrm& w) { Printing(w, file); }},
        {"preview", Preview},
        {"markedpreview", MarkedPreview},
        {"markedpaint", MarkedPaint},
        {"close", Close},
        {"authors", Authors},
        {"favourites", Favourites},
    };
    const auto operation = operations.find(mode);
    if (operation == operations.end())
        Fail("unknown mode " + mode);

    std::unique_ptr<FirstPaint> paint;
    zynor::ProgramOptions options;
    options.appDir = argv[2];
    options.shown = [&](zynor::TMainFrm& window) {
        paint = std::make_unique<FirstPaint>(window, [&window, &operation, &mode](std::int64_t ns) {
            PutInt("painted_ns", ns);
            PutInt("peak", StatusBytes("VmHWM"));
            if (mode == "startup")
                Done();
            Settle(300);
            operation->second(window);
            if (mode != "close")
                Done();
        });
    };
    const int code = zynor::RunProgram(argc, argv, options);
    std::fflush(stdout);
    return code;
}
