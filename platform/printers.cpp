#include "platform/printers.h"

#include "platform/qtcodec.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTextDocument>

namespace zynor {

void RenderText(QPrinter& printer, std::string_view bytes)
{
    QString text = FromCp1250(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
}

bool DefaultTextPrinter::HasPrinter() const
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

void DefaultTextPrinter::PrintText(std::string_view bytes)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Zynor.txt"));
    RenderText(printer, bytes);
}

} // namespace zynor
