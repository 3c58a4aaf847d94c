#include "export/builders.h"

#include "core/identity.h"
#include "platform/codec.h"

namespace zynor {

namespace {

constexpr bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The identity values go into the files byte for byte; ASCII reads the same
// in UTF-8 and in Windows-1250.
static_assert(IsAscii(ProgramName) && IsAscii(ProgramVersion) && IsAscii(MakerSiteUrl));

std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const auto piece : pieces)
        text += piece;
    return text;
}

const std::string& PrintFooter()
{
    static const std::string footer = Join({EncodeCp1250(u"- Cytaty pochodzą z darmowej aplikacji "), ProgramName,
                                            " ", ProgramVersion, ", ", MakerSiteUrl});
    return footer;
}

const std::string& HeadingStart()
{
    static const std::string start = EncodeCp1250(u"<font class=header>Wyszukane cytaty, zawierające: <u>");
    return start;
}

const std::string& PageFooter()
{
    static const std::string footer =
        Join({EncodeCp1250(u"</ol><br><br><center>Cytaty pochodzą z darmowej aplikacji "), ProgramName, " ",
              ProgramVersion, ", <A href=", MakerSiteUrl, ">", MakerSiteUrl, "</a></center></BODY></HTML>"});
    return footer;
}

bool EndsWithHtmlIgnoringCase(std::string_view name)
{
    constexpr std::string_view suffix = ".html";
    if (name.size() < suffix.size())
        return false;
    const std::string_view tail = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

} // namespace

std::string BuildClipboardText(const std::vector<std::string>& texts)
{
    return TextForm(texts);
}

LineList BuildPrintLines(const std::vector<std::string>& texts)
{
    LineList lines = texts;
    lines.push_back(PrintFooter());
    return lines;
}

std::string HtmlExportPath(const std::string& name)
{
    return EndsWithHtmlIgnoringCase(name) ? name : name + ".html";
}

std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

LineList BuildHtmlPage(const LineList& templateLines, std::string_view searchText,
                       const std::vector<std::string>& texts)
{
    LineList lines = templateLines;
    lines.reserve(templateLines.size() + texts.size() + 2);
    lines.push_back(Join({HeadingStart(), EscapeHtml(searchText), "</u></font><br><br><ol>"}));
    for (const auto& text : texts)
        lines.push_back(Join({"<li>", EscapeHtml(text), "</li>\n"}));
    lines.push_back(PageFooter());
    return lines;
}

} // namespace zynor
