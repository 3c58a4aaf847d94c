#include "ui/busystate.h"

#include "platform/qtcodec.h"

#include <QStatusBar>

namespace zynor {

const char* const BusyState::kViewProperty = "simpleText";

BusyState::BusyState(QStatusBar& view) : m_view(&view) {}

void BusyState::SetText(std::string_view text)
{
    m_scanning = !text.empty();
    ShowInView();
}

std::string BusyState::Text() const
{
    return IsBusy() ? std::string(kBusyText) : std::string();
}

void BusyState::ShowInView()
{
    if (m_view)
        m_view->setProperty(kViewProperty, FromCp1250(Text()));
}

BusyState::Printing::Printing(BusyState& state) : m_state(state)
{
    ++m_state.m_prints;
    m_state.ShowInView();
}

BusyState::Printing::~Printing()
{
    --m_state.m_prints;
    m_state.ShowInView();
}

} // namespace zynor
