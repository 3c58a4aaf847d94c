// The window's share of the benchmark, offscreen through the real model and
// view: start-up with the collection until the window is shown, the full
// listing and a search for a frequent phrase, each with the longest time the
// event loop went without a turn.
//
// usage: bench_ui COLLECTION
// The collection is linked into a temporary program folder as its quote file.
// Ends with lines "name value target ok|FAIL".

#include "bench/benchphrases.h"
#include "platform/codec.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/zynorapplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Figure {
    std::string name;
    double value;
    double target;
};

double Seconds(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The longest gap between two turns of the event loop while a command runs:
// a zero timer fires at every turn.
class StallWatch final {
public:
    StallWatch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        m_longestNs = 0;
        m_last = 0;
        m_clock.start();
        m_timer.start();
    }
    // Takes the loop's first turn after the command into account, then stops.
    double StopSeconds()
    {
        QCoreApplication::processEvents();
        Tick();
        m_timer.stop();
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COLLECTION\n", argv[0]);
        return 2;
    }
    zynor::ZynorApplication app(argc, argv);
    const QString collection = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir(folder.path()).mkpath(QStringLiteral("dane/cytaty")) ||
        !QFile::link(collection, folder.filePath(QStringLiteral("dane/cytaty/cytaty.dbc")))) {
        std::fprintf(stderr, "cannot prepare a program folder for %s\n", argv[1]);
        return 2;
    }

    // Each figure is the best of three runs, as the machine may be busy with
    // other work; every run is printed.
    constexpr int kRuns = 3;
    std::vector<Figure> figures;
    double startup = 1e9;
    std::size_t quotations = 0;
    std::unique_ptr<zynor::TMainFrm> window;
    for (int run = 0; run < kRuns; ++run) {
        window.reset();
        QElapsedTimer clock;
        clock.start();
        window = std::make_unique<zynor::TMainFrm>(folder.path().toStdString() + '/');
        window->show();
        QCoreApplication::processEvents();
        const double seconds = Seconds(clock);
        startup = std::min(startup, seconds);
        quotations = window->Collection().Count() > 0 ? window->Collection().Count() - 1 : 0;
        std::printf("start-up: %.1f ms, %zu quotations\n", seconds * 1e3, quotations);
    }
    figures.push_back({"ui_startup_s", startup, 0.5});

    StallWatch watch;
    double listing = 1e9;
    double listingStall = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        watch.Start();
        QElapsedTimer clock;
        clock.start();
        window->SpeedButton3Click();
        const double seconds = Seconds(clock);
        const double stall = watch.StopSeconds();
        const auto listed = static_cast<std::size_t>(window->Results().rowCount());
        std::printf("full listing: %.1f ms, %zu rows, longest loop gap %.1f ms\n", seconds * 1e3, listed, stall * 1e3);
        listing = std::min(listing, listed == quotations ? seconds : 1e9);
        listingStall = std::min(listingStall, stall);
    }
    figures.push_back({"ui_listing_s", listing, 0.5});
    figures.push_back({"ui_listing_stall_s", listingStall, 0.05});

    const std::u16string phrase = zynor::DecodeCp1250(zynor::bench::kFrequentPhrase);
    window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromStdU16String(phrase));
    double search = 1e9;
    double searchStall = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // Each search starts from the full listing, so it also clears a million rows.
        window->SpeedButton3Click();
        watch.Start();
        QElapsedTimer clock;
        clock.start();
        window->SpeedButton1Click();
        const double seconds = Seconds(clock);
        const double stall = watch.StopSeconds();
        std::printf("search frequent \"%s\": %.1f ms, %d rows, longest loop gap %.1f ms\n",
                    std::string(zynor::bench::kFrequentPhrase).c_str(), seconds * 1e3, window->Results().rowCount(),
                    stall * 1e3);
        search = std::min(search, seconds);
        searchStall = std::min(searchStall, stall);
    }
    figures.push_back({"ui_search_frequent_s", search, 0.5});
    figures.push_back({"ui_search_frequent_stall_s", searchStall, 0.05});

    // A quotation of ten megabytes, without spaces and with them: the time
    // from selecting its row until the preview has been painted.
    {
        QTemporaryDir longFolder;
        QDir(longFolder.path()).mkpath(QStringLiteral("dane/cytaty"));
        QFile quotes(longFolder.filePath(QStringLiteral("dane/cytaty/cytaty.dbc")));
        quotes.open(QIODevice::WriteOnly);
        const std::string word(10'000'000, 'x');
        std::string words;
        while (words.size() < 10'000'000)
            words += "abcdefg ";
        quotes.write(QByteArray::fromStdString("Krotki\r\n" + word + "\r\n" + words + "\r\n\r\n"));
        quotes.close();
        window.reset();
        window = std::make_unique<zynor::TMainFrm>(longFolder.path().toStdString() + '/');
        window->show();
        window->SpeedButton3Click();
        QCoreApplication::processEvents();
        double longest = 0;
        for (int row : {1, 2, 0, 1, 2}) {
            QElapsedTimer clock;
            clock.start();
            window->ResultList().selectionModel()->select(window->Results().index(row),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            window->Preview().viewport()->repaint();
            QCoreApplication::processEvents();
            const double seconds = Seconds(clock);
            std::printf("preview of row %d (%zu bytes): %.1f ms\n", row, window->Results().TextAt(row).size(),
                        seconds * 1e3);
            longest = std::max(longest, seconds);
        }
        figures.push_back({"ui_long_line_preview_s", longest, 0.5});
    }

    bool ok = true;
    for (const Figure& f : figures) {
        const bool good = f.value <= f.target;
        ok = ok && good;
        std::printf("%s %.3f %.3f %s\n", f.name.c_str(), f.value, f.target, good ? "ok" : "FAIL");
    }
    return ok ? 0 : 1;
}
