#pragma once

#include "platform/textprinter.h"

#include <string>

class QPrinter;

namespace zynor {

// Prints on the system's default printer without a dialog. Like a shell's
// print action, it reports no failure of the printer itself: a job the
// printer refuses is simply not printed.
class DefaultTextPrinter final : public TextPrinter {
public:
    bool HasPrinter() const override;
    void PrintFile(const std::string& path, ProgressSink& progress, MessagePump& pump) override;
};

// Lays the text file out on the printer's pages and prints them one after
// another (see TextPrinter::PrintFile).
void PrintTextFile(QPrinter& printer, const std::string& path, ProgressSink& progress, MessagePump& pump);

} // namespace zynor
