#pragma once

#include "platform/replacefile.h"

#include <string>

namespace zynor {

// The desktop entry that runs "zynor-cytat -d --powiadom" when the user logs
// in, so the quotation of the day comes as a notification. cytatProgram is
// the command's absolute path, or its bare name to be found on the PATH.
std::string LoginQuotationDesktopEntry(const std::string& cytatProgram);

// One argument of a desktop entry's Exec key, quoted where the Exec rules
// ask and escaped as a string value of the file.
std::string DesktopExecArgument(const std::string& argument);

// Writes the entry at path (the folder made as needed); removes it.
ReplaceResult WriteLoginQuotationEntry(const std::string& path, const std::string& cytatProgram);
bool RemoveLoginQuotationEntry(const std::string& path);

} // namespace zynor
