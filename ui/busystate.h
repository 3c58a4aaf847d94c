#pragma once

#include "core/scan.h"

#include <QPointer>

#include <string>
#include <string_view>

class QStatusBar;

namespace zynor {

class Tzaczekaj;

// The one place that says whether the program is busy and with what: a scan
// (a search or the full listing) or a print job. Both service the event loop
// as they run, so a command could start inside them: a scan, a draw or a
// browse would clear the list under the scan, a second print would reuse the
// print file, and a close would take the window away. Each of them asks here
// first and is refused while the program is busy (a print only while another
// print runs: it leaves the list alone, so it may run inside a scan).
//
// The scan tells its start and end as the engine's busy marker; a print job
// holds a Printing for as long as it runs. The status bar carries the busy
// text as a property, the view of this state.
class BusyState final : public BusyMarker {
public:
    explicit BusyState(QStatusBar& view);

    bool IsBusy() const { return m_scanning || m_prints > 0; }
    bool IsScanning() const { return m_scanning; }
    bool IsPrinting() const { return m_prints > 0; }

    // The engine's marker: kBusyText from the scan's start, empty at its end.
    void SetText(std::string_view text) override;
    // kBusyText while the program is busy, empty otherwise.
    std::string Text() const override;

    // Marks a print job running while it lives.
    class Printing final {
    public:
        explicit Printing(BusyState& state);
        ~Printing();
        Printing(const Printing&) = delete;
        Printing& operator=(const Printing&) = delete;

    private:
        BusyState& m_state;
    };

    // The wait window showing now (that of the innermost job), or null. The
    // message pump advances it, and the close request's answer goes over it.
    Tzaczekaj* WaitWindow() const { return m_waitWindow; }
    void SetWaitWindow(Tzaczekaj* window) { m_waitWindow = window; }

    // The property of the status bar that shows the busy text.
    static const char* const kViewProperty;

private:
    void ShowInView();

    QPointer<QStatusBar> m_view;
    bool m_scanning = false;
    int m_prints = 0;
    Tzaczekaj* m_waitWindow = nullptr;
};

} // namespace zynor
