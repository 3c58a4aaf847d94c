#pragma once

#include "platform/messagebox.h"

#include <QFont>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace zynor {

class SaveNamePrompt;
class TextPrinter;

// What the windows ask of the desktop and of the person at it. The program
// uses the real ones; a test puts stand-ins for all of them in place at once
// (see UseDesktop), so no dialog, browser or printer is met while it runs.
struct DesktopServices {
    // A message box over owner (none: centred on the screen); the button chosen.
    std::function<MessageAnswer(QWidget* owner, const MessageRequest& request)> showMessage;
    // The exception report, given the text as the box shows it.
    std::function<void(const std::string& text)> showReport;
    // Hands a web or mail address or an absolute file path to the desktop.
    // failed runs later (or at once) when nothing could open it.
    std::function<void(const std::string& target, std::function<void()> failed)> openTarget;
    // The font dialog over parent, opened at initial; nothing when cancelled.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> chooseFont;
    // Where a print goes.
    TextPrinter* printer = nullptr;
    // What answers the HTML export's save dialog; none: the window's own dialog.
    SaveNamePrompt* saveNames = nullptr;
};

// The services in use: the real ones unless UseDesktop put others in place.
const DesktopServices& Desktop();

// Puts services in place of those in use (null: the real ones again) and
// returns what was in use before. services must outlive its use.
const DesktopServices* UseDesktop(const DesktopServices* services);

// Opens target on the desktop; when nothing can open it, says so in a
// message box over owner that names it: the help page (a file of the data
// folder) or an address.
enum class TargetKind { HelpPage, Address };
void OpenOrSay(QWidget* owner, const std::string& target, TargetKind kind);

} // namespace zynor
