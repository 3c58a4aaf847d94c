#pragma once

#include "core/scan.h"

#include <string>

namespace zynor {

// Where printed text goes: the system's printer in the program, a PDF file in
// tests. The text is a file of Windows-1250 bytes with CR LF line ends.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Whether there is a printer to print on; without one PrintFile prints
    // nothing, and the window can say so.
    virtual bool HasPrinter() const = 0;
    // Prints the file page by page: progress opens with the page count and
    // advances after each page, and pump runs all along (as the pages are laid
    // out and as they are drawn), so the window stays live through a long job.
    virtual void PrintFile(const std::string& path, ProgressSink& progress, MessagePump& pump) = 0;
};

} // namespace zynor
