#include "ui/messageboxquestion.h"

#include "ui/desktopservices.h"

namespace zynor {

bool MessageBoxQuestion::Ask(const std::string& text)
{
    return Desktop().showMessage(m_owner, {"Pytanie:", text, MessageIcon::Question, MessageButtons::YesNo}) ==
           MessageAnswer::Yes;
}

} // namespace zynor
