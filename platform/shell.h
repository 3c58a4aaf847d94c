#pragma once

#include <functional>
#include <string>
#include <string_view>

class QUrl;

namespace zynor {

// Hands a target to the desktop, which opens it in the program registered for
// it (a web browser, a mail program), and returns at once. A target is a web
// or mail address, or an absolute path of a local file. failed runs from the
// event loop when nothing could open it: no program to hand it to, or
// xdg-open ended with an error (no handler, a browser that would not start).
void OpenTarget(const std::string& target, std::function<void()> failed);

// The mail target of an address.
std::string MailTarget(std::string_view address);

// The URL the desktop gets for a target: an absolute path becomes a file URL,
// anything else is taken as a URL as written.
QUrl TargetUrl(const std::string& target);

} // namespace zynor
