#include "tools/terminaltext.h"

#include "platform/codec.h"

#include <utility>

#include <climits>
#include <cstring>
#include <cwchar>

#include <langinfo.h>

namespace zynor {

namespace {

bool IsControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F); }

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

// What a character becomes in the terminal.
std::string ShownAs(char16_t c, bool utf8)
{
    if (IsControl(c))
        return std::string(1, '?');
    if (utf8)
        return EncodeUtf8(c);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state {};
    const std::size_t size = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
    return size == static_cast<std::size_t>(-1) ? std::string(1, '?') : std::string(bytes, size);
}

} // namespace

TerminalText::TerminalText(bool utf8) : m_utf8(utf8)
{
    for (int b = 0; b < 256; ++b)
        m_shown[static_cast<std::size_t>(b)] = ShownAs(Cp1250ToUnicode(static_cast<unsigned char>(b)), utf8);
}

TerminalText TerminalText::Utf8()
{
    return TerminalText(true);
}

TerminalText TerminalText::FromLocale()
{
    const char* codeset = ::nl_langinfo(CODESET);
    return TerminalText(codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0);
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

} // namespace zynor
