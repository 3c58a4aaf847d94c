#include "tests/support/appfolder.h"

#include "platform/qtcodec.h"

#include <filesystem>

namespace zynor::test {

AppFolder::AppFolder()
{
    std::filesystem::create_directories(DataFile("cytaty"));
}

AppFolder::AppFolder(const QStringList& quotes) : AppFolder()
{
    std::string bytes;
    for (const QString& quote : quotes)
        bytes += ToCp1250(quote) + "\r\n";
    WriteQuoteFile(bytes + "KONIEC\r\n");
}

void AppFolder::CopyShippedTemplate() const
{
    std::filesystem::create_directories(DataFile("szablony_html"));
    std::filesystem::copy_file(ZYNOR_SHIPPED_DATA "/szablony_html/szablon.html", DataFile("szablony_html/szablon.html"));
}

} // namespace zynor::test
