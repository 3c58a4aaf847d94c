#pragma once

#include <string>

class QMessageBox;
class QWidget;

namespace zynor {

// The program's message boxes: questions and plain messages. Texts are UTF-8.
enum class MessageIcon { None, Information, Question, Stop };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows a modal message box over owner (none: a box of its own, centred on
// the screen) and returns the button chosen; Yes is the default button of a
// question. Closing a question any other way answers No.
MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request);

// Makes box at least as wide as its caption needs, which the window manager
// would otherwise cut short.
void FitCaption(QMessageBox& box);

} // namespace zynor
