#include "platform/printers.h"

#include "platform/qtcodec.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTextDocument>

namespace zynor {

namespace {

void Render(QPrinter& printer, std::string_view bytes)
{
    QString text = FromCp1250(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
}

} // namespace

void DefaultTextPrinter::PrintText(std::string_view bytes)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Zynor.txt"));
    Render(printer, bytes);
}

void PdfTextPrinter::PrintText(std::string_view bytes)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_path));
    Render(printer, bytes);
}

} // namespace zynor
