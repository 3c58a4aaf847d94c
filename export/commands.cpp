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

std::string PrintFilePath(const std::string& appDir)
{
    return appDir + "Zynor.txt";
}

std::string TemplatePath(const std::string& appDir)
{
    // Built as the program always has; the doubled separator shows in messages.
    return appDir + "/dane/szablony_html/szablon.html";
}

void PrintSelected(const RowSource& rows, const std::string& appDir, TextPrinter& printer)
{
    const std::string text = TextForm(BuildPrintLines(SelectedRows(rows)));
    WriteWholeFile(PrintFilePath(appDir), text);
    printer.PrintText(text);
}

void SaveSelectedAsHtml(const RowSource& rows, std::string_view searchText, const std::string& appDir,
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
    const LineList templateLines = ReadLines(ReadWholeFile(TemplatePath(appDir)));
    WriteWholeFile(path, TextForm(BuildHtmlPage(templateLines, searchText, texts)));
}

} // namespace zynor
