#pragma once

#include "export/prompts.h"
#include "export/selectedrows.h"
#include "platform/textprinter.h"

#include <string>
#include <string_view>

namespace zynor {

// searchText is Windows-1250 bytes; the files are full paths.

// Writes the print file anew from the selected rows and the footer, then
// prints what it wrote. A failed write prints nothing.
void PrintSelected(const RowSource& rows, const std::string& printFile, TextPrinter& printer);

// Saves the selected rows as an HTML page built on the template file. Nothing
// happens with no selected row, a cancelled dialog, an empty name or a "No"
// to replacing an existing file.
void SaveSelectedAsHtml(const RowSource& rows, std::string_view searchText, const std::string& templateFile,
                        SaveNamePrompt& names, YesNoQuestion& question);

} // namespace zynor
