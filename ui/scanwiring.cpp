#include "ui/scanwiring.h"

#include "platform/qtcodec.h"
#include "ui/busystate.h"
#include "ui/counterlabel.h"
#include "ui/czekaj.h"
#include "ui/resultmodel.h"

#include <QApplication>

#include <algorithm>

namespace zynor {

EventPump::EventPump(ResultModel& model, const BusyState& busy, int intervalMs)
    : m_model(model), m_busy(busy), m_intervalNs(static_cast<std::int64_t>(intervalMs) * 1000000)
{
    m_timer.start();
}

void EventPump::Pump()
{
    if ((++m_calls & 63u) != 0)
        return;
    // The view's share of a publication grows with the rows it takes in, so a
    // fast scan hands them over before the interval is up.
    if (m_timer.nsecsElapsed() < m_intervalNs && m_model.PendingCount() < kMaxPendingRows)
        return;
    Service();
}

void EventPump::Service()
{
    m_model.Publish();
    if (Tzaczekaj* wait = m_busy.WaitWindow())
        wait->ShowPosition();
    QApplication::processEvents();
    m_timer.restart();
}

WaitProgress::~WaitProgress()
{
    delete m_window;
    if (m_window != nullptr && m_busy.WaitWindow() == m_window)
        m_busy.SetWaitWindow(m_outer);
}

void WaitProgress::Open(std::size_t maximum)
{
    if (!m_window) {
        m_previous = QApplication::activeWindow();
        m_outer = m_busy.WaitWindow();
        m_window = new Tzaczekaj(m_owner);
    }
    m_busy.SetWaitWindow(m_window);
    m_window->Open(maximum);
}

void WaitProgress::Advance()
{
    if (m_window)
        m_window->Advance();
}

void WaitProgress::Close()
{
    if (!m_window)
        return;
    delete m_window;
    if (m_busy.WaitWindow() == m_window)
        m_busy.SetWaitWindow(m_outer);
    m_window = nullptr;
    if (m_previous)
        m_previous->activateWindow();
}

void LabelText::SetText(const std::string& text)
{
    m_label.SetCounterText(FromCp1250(text));
}

} // namespace zynor
