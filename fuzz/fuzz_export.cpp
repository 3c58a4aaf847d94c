// The builders of the HTML page, the clipboard text and the print lines.
// The data (search text and quotations) must come out of the page escaped,
// so no text of a quotation ever becomes markup, and the clipboard text must
// be each quotation followed by CR LF, byte for byte.
// Input: the template, then the search text and each quotation, all
// separated by NUL bytes (a template file alone is a useful seed).

#include "export/builders.h"
#include "fuzz/reference.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zynor::fuzz::ReferenceLines;
using zynor::fuzz::Require;

// The four entities of the page, read back; anything else that starts with
// '&', and any raw '<', '>' or '"', means a byte of the data was not escaped.
bool Unescape(std::string_view escaped, std::string& text)
{
    static constexpr std::string_view kEntities[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}};
    text.clear();
    for (std::size_t i = 0; i < escaped.size();) {
        const char c = escaped[i];
        if (c == '<' || c == '>' || c == '"')
            return false;
        if (c != '&') {
            text += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : kEntities) {
            if (escaped.substr(i).starts_with(entity)) {
                text += character;
                i += entity.size();
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

// line is start + an escaped form of data + end.
bool HoldsEscaped(std::string_view line, std::string_view start, std::string_view data, std::string_view end)
{
    if (!line.starts_with(start) || !line.ends_with(end) || line.size() < start.size() + end.size())
        return false;
    std::string text;
    return Unescape(line.substr(start.size(), line.size() - start.size() - end.size()), text) && text == data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts =
        zynor::fuzz::SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string templateText(parts[0]);
    const std::string_view searchText = parts.size() > 1 ? parts[1] : std::string_view();
    std::vector<std::string> texts;
    for (std::size_t i = 2; i < parts.size(); ++i)
        texts.emplace_back(parts[i]);

    // The template is read as the program reads it: by the line rule.
    const zynor::LineList templateLines = ReferenceLines(templateText);
    const zynor::LineList page = zynor::BuildHtmlPage(templateLines, searchText, texts);
    Require(page.size() == templateLines.size() + texts.size() + 2,
            "the page is the template, a heading, one item per quotation and the footer");
    for (std::size_t i = 0; i < templateLines.size(); ++i)
        Require(page[i] == templateLines[i], "the template's lines come first, unchanged");
    Require(HoldsEscaped(page[templateLines.size()],
                         "<font class=header>Wyszukane cytaty, zawieraj\xB9" "ce: <u>", searchText,
                         "</u></font><br><br><ol>"),
            "the heading holds the search text escaped");
    for (std::size_t i = 0; i < texts.size(); ++i)
        Require(HoldsEscaped(page[templateLines.size() + 1 + i], "<li>", texts[i], "</li>\n"),
                "each item holds its quotation escaped");
    Require(page.back().starts_with("</ol><br><br><center>Cytaty pochodz\xB9 z darmowej aplikacji ") &&
                page.back().ends_with("</center></BODY></HTML>"),
            "the footer closes the list, the body and the page");

    std::string clipboard;
    for (const auto& text : texts)
        clipboard += text + "\r\n";
    Require(zynor::BuildClipboardText(texts) == clipboard, "the clipboard text is each quotation and CR LF");

    const zynor::LineList print = zynor::BuildPrintLines(texts);
    Require(print.size() == texts.size() + 1 && std::equal(texts.begin(), texts.end(), print.begin()) &&
                print.back().starts_with("- Cytaty pochodz\xB9 z darmowej aplikacji "),
            "the print lines are the quotations and the footer");

    const std::string path = zynor::HtmlExportPath(templateText);
    const bool named = zynor::fuzz::UpperAscii(templateText).ends_with(".HTML");
    Require(path == (named ? templateText : templateText + ".html"), "a saved page's name ends with .html once");
    return 0;
}
