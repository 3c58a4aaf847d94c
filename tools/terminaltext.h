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
    // What becomes of a control character in a quotation. On a terminal it
    // could steer the screen, so it shows as '?'; into a pipe or a file it
    // goes as it is, so a script gets the collection's own text.
    enum class Controls { Masked, AsTheyAre };

    static TerminalText Utf8(Controls controls = Controls::Masked);
    // The encoding of the current LC_CTYPE locale (set it with setlocale
    // first): UTF-8 where that is UTF-8, and in the C or POSIX locale, which
    // a session without a language of its own has.
    static TerminalText FromLocale(Controls controls);

    // Appends a quotation's bytes to out in the terminal's encoding. A
    // character that the encoding lacks becomes '?', and so does a control
    // character where they are masked; a tab stays a tab.
    void Append(std::string& out, std::string_view line) const;

    // A phrase typed in the terminal as Windows-1250 bytes; a character
    // without a byte there becomes '?'. Nothing when the text is not valid
    // in the terminal's encoding.
    std::optional<std::string> ToCp1250(std::string_view typed) const;

    // The tool's own text, written in UTF-8 (a message, the help), in the
    // terminal's encoding. A character the encoding lacks, and a control
    // character other than a line end or a tab, becomes '?'.
    std::string FromUtf8(std::string_view text) const;

    // What was typed, as UTF-8 for a message; where it is not valid text in
    // the terminal's encoding, each byte outside ASCII becomes '?'.
    std::string TypedAsUtf8(std::string_view typed) const;

private:
    TerminalText(bool utf8, Controls controls);

    bool m_utf8;
    // What each Windows-1250 byte becomes.
    std::array<std::string, 256> m_shown;
};

} // namespace zynor
