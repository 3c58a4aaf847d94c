#pragma once

#include "core/linelist.h"

#include <string>
#include <string_view>
#include <vector>

namespace zynor {

// All texts here are Windows-1250 bytes; paths are UTF-8.

// The clipboard text: each text followed by CR LF; no texts give the empty text.
std::string BuildClipboardText(const std::vector<std::string>& texts);

// The print file's lines: the texts, then the footer naming the program.
LineList BuildPrintLines(const std::vector<std::string>& texts);

// The name the save dialog returned, with ".html" appended unless it already
// ends so in any letter case.
std::string HtmlExportPath(const std::string& name);

// &, <, >, and " as HTML entities, so a text shows as written and never
// becomes markup.
std::string EscapeHtml(std::string_view text);

// The page: the template's lines, a heading repeating the search box's text,
// one list item per quotation (each ending with its own LF), then the footer
// that closes the list, the body and the page.
LineList BuildHtmlPage(const LineList& templateLines, std::string_view searchText,
                       const std::vector<std::string>& texts);

} // namespace zynor
