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

// Reads, at the front of page, start + an escaped form of data + end, and
// steps over it. Escaped data holds no '<', so the first '<' after start
// is where end begins.
bool TakeEscaped(std::string_view& page, std::string_view start, std::string_view data, std::string_view end)
{
    if (!page.starts_with(start))
        return false;
    page.remove_prefix(start.size());
    const std::size_t close = page.find('<');
    if (close == std::string_view::npos || !page.substr(close).starts_with(end))
        return false;
    std::string text;
    if (!Unescape(page.substr(0, close), text) || text != data)
        return false;
    page.remove_prefix(close + end.size());
    return true;
}

// The rows of the list as the exports see them: every quotation, and a
// selection that leaves some out.
class Rows final : public zynor::RowSource {
public:
    Rows(const std::vector<std::string>& texts, std::uint8_t unselected) : m_texts(texts), m_unselected(unselected) {}
    int RowCount() const override { return static_cast<int>(m_texts.size()); }
    bool IsSelected(int row) const override { return ((m_unselected >> (row % 8)) & 1) == 0; }
    std::string_view Text(int row) const override { return m_texts[static_cast<std::size_t>(row)]; }

private:
    const std::vector<std::string>& m_texts;
    std::uint8_t m_unselected;
};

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
    const Rows rows(texts, size > 0 ? data[size - 1] : 0);
    std::vector<std::string> selected;
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (rows.IsSelected(row))
            selected.emplace_back(rows.Text(row));
    }

    // The template is read as the program reads it: by the line rule.
    const zynor::LineList templateLines = ReferenceLines(templateText);
    zynor::StringSink built;
    zynor::BuildHtmlPage(templateLines, searchText, rows, built);
    std::string_view page = built.text;
    for (const auto& line : templateLines) {
        Require(page.starts_with(line + "\r\n"), "the template's lines come first, unchanged");
        page.remove_prefix(line.size() + 2);
    }
    Require(TakeEscaped(page, "<font class=header>Wyszukane cytaty, zawieraj\xB9" "ce: <u>", searchText,
                        "</u></font><br><br><ol>\r\n"),
            "the heading holds the search text escaped");
    for (const auto& text : selected)
        Require(TakeEscaped(page, "<li>", text, "</li>\n\r\n"), "each item holds its quotation escaped");
    Require(page.starts_with("</ol><br><br><center>Cytaty pochodz\xB9 z darmowej aplikacji ") &&
                page.ends_with("</center></BODY></HTML>\r\n") && page.find('\n') == page.size() - 1,
            "the footer closes the list, the body and the page");

    std::string clipboard;
    for (const auto& text : selected)
        clipboard += text + "\r\n";
    zynor::StringSink copied;
    zynor::BuildClipboardText(rows, copied);
    Require(copied.text == clipboard, "the clipboard text is each selected quotation and CR LF");
    Require(zynor::ClipboardTextSize(rows) == clipboard.size(), "the clipboard text is as long as measured");

    zynor::StringSink printed;
    zynor::BuildPrintLines(rows, printed);
    Require(std::string_view(printed.text).starts_with(clipboard) &&
                std::string_view(printed.text).substr(clipboard.size()).starts_with("- Cytaty pochodz\xB9 z darmowej aplikacji ") &&
                printed.text.ends_with("\r\n"),
            "the print file is the selected quotations and the footer");

    const std::string path = zynor::HtmlExportPath(templateText);
    const bool named = zynor::fuzz::UpperAscii(templateText).ends_with(".HTML");
    Require(path == (named ? templateText : templateText + ".html"), "a saved page's name ends with .html once");
    return 0;
}
