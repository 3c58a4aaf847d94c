#include "export/commands.h"

#include "core/linelist.h"
#include "export/builders.h"
#include "export/wholefile.h"
#include "platform/userpaths.h"

namespace zynor {

std::optional<std::string> ConfirmedSavePath(const std::optional<std::string>& name, std::string_view suffix,
                                             YesNoQuestion& question)
{
    if (!name || name->empty())
        return std::nullopt;
    std::string path = SavePath(*name, suffix);
    if (PathExists(path) && !question.Ask("Plik " + path + " już istnieje. Czy zastąpić go?"))
        return std::nullopt;
    return path;
}

bool PrintSelected(const RowSource& rows, const std::string& printFile, TextPrinter& printer, ProgressSink& progress,
                   MessagePump& pump)
{
    StreamedFile file(printFile);
    BuildPrintLines(rows, file);
    file.Commit();
    if (!printer.HasPrinter())
        return false;
    printer.PrintFile(printFile, progress, pump);
    return true;
}

void SaveSelectedAsHtml(const RowSource& rows, std::string_view searchText, const std::string& templateFile,
                        SaveNamePrompt& names, YesNoQuestion& question, const std::optional<std::string>& title)
{
    // The dialog and the question are modal: the list and its selection stay
    // as they were when the command started until the page is written.
    if (!AnyRowSelected(rows))
        return;
    const std::optional<std::string> path = ConfirmedSavePath(names.AskSaveName(), ".html", question);
    if (!path)
        return;
    const LineList templateLines = ReadLines(ReadWholeFile(templateFile));
    StreamedFile page(*path);
    BuildHtmlPage(templateLines, searchText, rows, page,
                  title ? std::optional<std::string_view>(*title) : std::nullopt);
    page.Commit();
}

} // namespace zynor
