#pragma once

#include "platform/textprinter.h"

#include <string>

namespace zynor {

// Prints on the system's default printer without a dialog. Like a shell's
// print action, it reports nothing: with no printer, or when the printer
// refuses the job, nothing is printed.
class DefaultTextPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view bytes) override;
};

// Prints into a PDF file, replacing it.
class PdfTextPrinter final : public TextPrinter {
public:
    explicit PdfTextPrinter(std::string path) : m_path(std::move(path)) {}
    void PrintText(std::string_view bytes) override;

private:
    std::string m_path;
};

} // namespace zynor
