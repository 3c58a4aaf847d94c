#include "ui/messageboxquestion.h"

#include "platform/messagebox.h"

namespace zynor {

bool MessageBoxQuestion::Ask(const std::string& text)
{
    return ShowMessage(m_owner, {"Pytanie:", text, MessageIcon::Question, MessageButtons::YesNo}) ==
           MessageAnswer::Yes;
}

} // namespace zynor
