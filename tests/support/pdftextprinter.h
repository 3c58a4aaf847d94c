#pragma once

#include "platform/printers.h"

#include <QPrinter>
#include <QString>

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

} // namespace zynor::test
