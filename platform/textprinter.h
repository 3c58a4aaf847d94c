#pragma once

#include <string_view>

namespace zynor {

// Where printed text goes: the system's printer in the program, a PDF file in
// tests. The text is Windows-1250 bytes with CR LF line ends.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    virtual void PrintText(std::string_view bytes) = 0;
    // Whether there is a printer to print on; without one PrintText prints nothing.
    virtual bool HasPrinter() const { return true; }
};

} // namespace zynor
