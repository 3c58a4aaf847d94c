#include "tools/terminaltext.h"

#include "platform/codec.h"

#include <climits>
#include <cstring>
#include <cwchar>

#include <langinfo.h>

namespace zynor {

namespace {

bool IsControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F); }

std::string Utf8Of(char32_t c)
{
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

// The characters of UTF-8 text; nothing for a malformed, overlong or
// surrogate sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        characters += c;
        i += length;
    }
    return characters;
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
        return Utf8Of(c);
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
    const auto characters = m_utf8 ? DecodeUtf8(typed) : DecodeLocale(typed);
    if (!characters)
        return std::nullopt;
    std::string bytes;
    for (const char32_t c : *characters)
        bytes += Cp1250FromUnicode(c);
    return bytes;
}

} // namespace zynor
