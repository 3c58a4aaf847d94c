#include "export/commands.h"

#include "core/linelist.h"
#include "export/builders.h"
#include "export/wholefile.h"

#include <sys/stat.h>

namespace zynor {

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

void PrintSelected(const RowSource& rows, const std::string& printFile, TextPrinter& printer)
{
    const std::string text = TextForm(BuildPrintLines(SelectedRows(rows)));
    WriteWholeFile(printFile, text);
    printer.PrintText(text);
}

void SaveSelectedAsHtml(const RowSource& rows, std::string_view searchText, const std::string& templateFile,
                        SaveNamePrompt& names, YesNoQuestion& question)
{
    // The page holds the rows selected when the command started.
    const std::vector<std::string> texts = SelectedRows(rows);
    if (texts.empty())
        return;
    const std::optional<std::string> name = names.AskSaveName();
    if (!name || name->empty())
        return;
    const std::string path = HtmlExportPath(*name);
    if (Exists(path) && !question.Ask("Plik " + path + " już istnieje. Czy zastąpić go?"))
        return;
    const LineList templateLines = ReadLines(ReadWholeFile(templateFile));
    WriteWholeFile(path, TextForm(BuildHtmlPage(templateLines, searchText, texts)));
}

} // namespace zynor
