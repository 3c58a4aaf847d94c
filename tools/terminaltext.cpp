#include "tools/terminaltext.h"

#include "platform/codec.h"

#include <utility>

#include <climits>
#include <cstring>
#include <cwchar>

#include <langinfo.h>

namespace zynor {

namespace {

bool IsControl(char32_t c) { return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F); }

// The characters of UTF-8 text; nothing for a malformed, overlong or
// surrogate sequence.
std::optional<std::u32string> Utf8Characters(std::string_view text)
{
    DecodedText decoded = DecodeUtf8(text);
    if (decoded.invalidAt)
        return std::nullopt;
    return std::move(decoded.text);
}

// The same through the C library's locale.
std::optional<std::u32string> DecodeLocale(std::string_view text)
{
    std::u32string characters;
    std::mbstate_t state {};
    for (std::size_t i = 0; i < text.size();) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
            return std::nullopt;
        characters += static_cast<char32_t>(c);
        i += used == 0 ? 1 : used;
    }
    return characters;
}

// UTF-8 text as characters; a byte that does not begin a valid sequence
// stands for itself as '?'.
std::u32string LenientUtf8Characters(std::string_view text)
{
    std::u32string characters;
    while (!text.empty()) {
        DecodedText decoded = DecodeUtf8(text);
        characters += decoded.text;
        if (!decoded.invalidAt)
            break;
        characters += U'?';
        text.remove_prefix(*decoded.invalidAt + 1);
    }
    return characters;
}

std::string Utf8Of(const std::u32string& characters)
{
    std::string text;
    for (const char32_t c : characters)
        text += EncodeUtf8(c);
    return text;
}

// A character in the terminal's encoding, or '?' where it has none.
std::string Encoded(char32_t c, bool utf8)
{
    if (utf8)
        return EncodeUtf8(c);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state {};
    const std::size_t size = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
    return size == static_cast<std::size_t>(-1) ? std::string(1, '?') : std::string(bytes, size);
}

} // namespace

TerminalText::TerminalText(bool utf8, Controls controls) : m_utf8(utf8)
{
    for (int b = 0; b < 256; ++b) {
        const char16_t c = Cp1250ToUnicode(static_cast<unsigned char>(b));
        m_shown[static_cast<std::size_t>(b)] =
            controls == Controls::Masked && IsControl(c) ? std::string(1, '?') : Encoded(c, utf8);
    }
}

TerminalText TerminalText::Utf8(Controls controls)
{
    return TerminalText(true, controls);
}

TerminalText TerminalText::FromLocale(Controls controls)
{
    // Plain ASCII is what the C and POSIX locales name; nobody types Polish
    // letters in it, so it is taken for the UTF-8 that terminals speak today.
    const char* codeset = ::nl_langinfo(CODESET);
    const bool utf8 = codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0 ||
                      std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
    return TerminalText(utf8, controls);
}

void TerminalText::Append(std::string& out, std::string_view line) const
{
    for (const char c : line)
        out += m_shown[static_cast<unsigned char>(c)];
}

std::optional<std::string> TerminalText::ToCp1250(std::string_view typed) const
{
    const auto characters = m_utf8 ? Utf8Characters(typed) : DecodeLocale(typed);
    if (!characters)
        return std::nullopt;
    std::string bytes;
    for (const char32_t c : *characters)
        bytes += Cp1250FromUnicode(c);
    return bytes;
}

std::string TerminalText::FromUtf8(std::string_view text) const
{
    std::string out;
    for (const char32_t c : LenientUtf8Characters(text))
        out += c != U'\n' && IsControl(c) ? std::string(1, '?') : Encoded(c, m_utf8);
    return out;
}

std::string TerminalText::TypedAsUtf8(std::string_view typed) const
{
    if (m_utf8)
        return Utf8Of(LenientUtf8Characters(typed));
    if (const auto characters = DecodeLocale(typed))
        return Utf8Of(*characters);
    std::string shown;
    for (const char c : typed)
        shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return shown;
}

} // namespace zynor
