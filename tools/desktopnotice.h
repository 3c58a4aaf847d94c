#pragma once

#include <string>

namespace zynor {

// Markup of a notification's body: & < > as entities, the rest as it is.
std::string NotificationMarkup(const std::string& text);

// Shows the quotation of the day (UTF-8) as a notification of the desktop's
// notification server on the session bus. Empty when it was shown,
// otherwise a one-line reason in Polish.
std::string ShowQuotationNotice(const std::string& quotation);

} // namespace zynor
