#pragma once

#include "core/scan.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>


namespace zynor {

class BusyState;
class CounterLabel;
class ResultModel;
class Tzaczekaj;

// The Qt side of a scan: small adapters from the scan's collaborators to the
// main window's widgets.

// Services the event loop when about intervalMs have passed since it last did,
// and first hands the rows appended meanwhile to the view. The clock is read
// every 64th call only, so a call per line costs next to nothing.
// The event loop is also serviced once many rows are waiting. The wait window
// showing, if any, is brought up to date first.
class EventPump final : public MessagePump {
public:
    EventPump(ResultModel& model, const BusyState& busy, int intervalMs);
    void Pump() override;

private:
    static constexpr std::size_t kMaxPendingRows = 1u << 17;

    void Service();

    ResultModel& m_model;
    const BusyState& m_busy;
    std::int64_t m_intervalNs;
    std::uint32_t m_calls = 0;
    QElapsedTimer m_timer;
};

// The wait window as the listing's progress sink: created at Open, destroyed
// at Close, and only ever advanced by the listing that opened it.
// A close asked of the wait window goes to owner's close request. While it
// shows, busy names it as the wait window.
class WaitProgress final : public ProgressSink {
public:
    WaitProgress(QWidget& owner, BusyState& busy) : m_owner(&owner), m_busy(busy) {}
    WaitProgress(const WaitProgress&) = delete;
    WaitProgress& operator=(const WaitProgress&) = delete;
    ~WaitProgress() override;

    void Open(std::size_t maximum) override;
    void Advance() override;
    void Close() override;

private:
    QPointer<QWidget> m_owner;
    BusyState& m_busy;
    Tzaczekaj* m_window = nullptr;
    // The wait window of a listing this one runs inside (a print started
    // during the listing), current again after Close.
    Tzaczekaj* m_outer = nullptr;
    // The window the wait window took the activation from, given it back at Close.
    QPointer<QWidget> m_previous;
};

class LabelText final : public TextSink {
public:
    explicit LabelText(CounterLabel& label) : m_label(label) {}
    void SetText(const std::string& text) override;

private:
    CounterLabel& m_label;
};

} // namespace zynor
