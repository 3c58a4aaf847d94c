#pragma once

#include "platform/textprinter.h"

#include <string>

class QPrinter;

namespace zynor {

// Prints on the system's default printer without a dialog. Like a shell's
// print action, it reports nothing itself: with no printer, or when the
// printer refuses the job, nothing is printed. HasPrinter tells the first case.
class DefaultTextPrinter final : public TextPrinter {
public:
    void PrintText(std::string_view bytes) override;
    bool HasPrinter() const override;
};

// Lays the text out on the printer's pages and prints them.
void RenderText(QPrinter& printer, std::string_view bytes);

} // namespace zynor
