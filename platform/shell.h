#pragma once

#include <functional>
#include <string>
#include <string_view>

class QUrl;

namespace zynor {

// Hands a target to the desktop, which opens it in the program registered for
// it (a web browser, a mail program) and returns at once. A target is a web
// or mail address, or an absolute path of a local file. Whether anything
// opened is not reported: the program has nothing to tell the user then.
void OpenTarget(const std::string& target);

// The mail target of an address.
std::string MailTarget(std::string_view address);

// The URL the desktop gets for a target: an absolute path becomes a file URL,
// anything else is taken as a URL as written.
QUrl TargetUrl(const std::string& target);

// Lets tests record the targets instead of starting programs; an empty
// function gives the desktop back.
using OpenTargetHook = std::function<void(const std::string& target)>;
void SetOpenTargetHook(OpenTargetHook hook);

} // namespace zynor
