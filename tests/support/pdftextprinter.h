#pragma once

#include "platform/printers.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>

namespace zynor::test {

// Prints into a PDF file, replacing it, so a test can read what a printer got.
class PdfTextPrinter final : public TextPrinter {
public:
    explicit PdfTextPrinter(std::string path) : m_path(std::move(path)) {}
    bool HasPrinter() const override { return true; }
    void PrintFile(const std::string& path, ProgressSink& progress, MessagePump& pump) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_path));
        PrintTextFile(printer, path, progress, pump);
    }

private:
    std::string m_path;
};

// What a program printed, decoded as UTF-8; nothing when it could not run.
inline QString PdfToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file as pdftotext reads it back, Polish letters and all;
// empty when it cannot be read.
inline QString PdfText(const std::string& path)
{
    return PdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                       QString::fromStdString(path), QStringLiteral("-")});
}

// The number of pages in a PDF file; none when pdfinfo tells none.
inline std::optional<int> PdfPageCount(const std::string& path)
{
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(PdfToolOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(path)}));
    if (!pages.hasMatch())
        return std::nullopt;
    return pages.captured(1).toInt();
}

} // namespace zynor::test
