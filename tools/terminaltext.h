#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zynor {

// The crossing between the collection's Windows-1250 bytes and a terminal:
// UTF-8, or the encoding of the C library's locale where that is another.
class TerminalText final {
public:
    static TerminalText Utf8();
    // The encoding of the current LC_CTYPE locale (set it with setlocale
    // first); UTF-8 where that is UTF-8.
    static TerminalText FromLocale();

    // Appends a quotation's bytes to out in the terminal's encoding. A
    // character that the encoding lacks, and a control character (one that
    // could steer the terminal), becomes '?'; a tab stays a tab.
    void Append(std::string& out, std::string_view line) const;

    // A phrase typed in the terminal as Windows-1250 bytes; a character
    // without a byte there becomes '?'. Nothing when the text is not valid
    // in the terminal's encoding.
    std::optional<std::string> ToCp1250(std::string_view typed) const;

private:
    explicit TerminalText(bool utf8);

    bool m_utf8;
    // What each Windows-1250 byte becomes.
    std::array<std::string, 256> m_shown;
};

} // namespace zynor
