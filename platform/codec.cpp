#include "platform/codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zynor {

namespace {

constexpr std::array<char16_t, 256> kToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Inverse of kToUnicode for the characters above U+00FF.
struct Reverse {
    std::array<unsigned char, 0x10000> bytes{};
    std::array<bool, 0x10000> known{};
    constexpr Reverse()
    {
        for (int b = 0; b < 256; ++b) {
            bytes[kToUnicode[b]] = static_cast<unsigned char>(b);
            known[kToUnicode[b]] = true;
        }
    }
};

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t Load8(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Each byte's UTF-8 form, its bytes in the low bytes of code (little end
// first) and their number in length: 1 for ASCII, 2 up to U+07FF, 3 above.
struct Utf8Form {
    std::uint32_t code;
    std::uint32_t length;
};

constexpr std::array<Utf8Form, 256> kUtf8 = [] {
    std::array<Utf8Form, 256> forms{};
    for (int b = 0; b < 256; ++b) {
        const std::uint32_t u = kToUnicode[b];
        if (u < 0x80)
            forms[b] = {u, 1};
        else if (u < 0x800)
            forms[b] = {(0xC0 | (u >> 6)) | ((0x80 | (u & 0x3F)) << 8), 2};
        else
            forms[b] = {(0xE0 | (u >> 12)) | ((0x80 | ((u >> 6) & 0x3F)) << 8) | ((0x80 | (u & 0x3F)) << 16), 3};
    }
    return forms;
}();

const Reverse& ReverseTable()
{
    static const Reverse table;
    return table;
}

} // namespace

char16_t Cp1250ToUnicode(unsigned char byte) { return kToUnicode[byte]; }

char Cp1250FromUnicode(char32_t codePoint)
{
    if (codePoint > 0xFFFF)
        return '?';
    const Reverse& table = ReverseTable();
    return table.known[codePoint] ? static_cast<char>(table.bytes[codePoint]) : '?';
}

DecodedText DecodeUtf8(std::string_view bytes)
{
    DecodedText decoded;
    decoded.text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            decoded.invalidAt = i;
            return decoded;
        }
        if (i + length > bytes.size()) {
            decoded.invalidAt = i;
            return decoded;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                decoded.invalidAt = i;
                return decoded;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < minimum || surrogate || codePoint > 0x10FFFF) {
            decoded.invalidAt = i;
            return decoded;
        }
        decoded.text.push_back(codePoint);
        i += length;
    }
    return decoded;
}

std::string EncodeUtf8(char32_t c)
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

std::u16string DecodeCp1250(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    DecodeCp1250(bytes, text.data());
    return text;
}

void DecodeCp1250(std::string_view bytes, char16_t* out)
{
    for (const char byte : bytes)
        *out++ = kToUnicode[static_cast<unsigned char>(byte)];
}

std::size_t Cp1250ToUtf8(std::string_view bytes, char* out)
{
    // Plain ASCII goes eight bytes at a time; any other byte stores its four
    // table bytes and moves on by its length, so a Polish letter costs no
    // branch. The room for three bytes a byte takes the fourth.
    char* const start = out;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint64_t word = Load8(bytes.data() + i);
        if ((word & kHighBits) == 0) {
            std::memcpy(out, &word, sizeof word);
            out += 8;
            continue;
        }
        for (std::size_t k = i; k < i + 8; ++k) {
            const Utf8Form form = kUtf8[static_cast<unsigned char>(bytes[k])];
            std::memcpy(out, &form.code, sizeof form.code);
            out += form.length;
        }
    }
    for (; i < bytes.size(); ++i) {
        const Utf8Form form = kUtf8[static_cast<unsigned char>(bytes[i])];
        std::memcpy(out, &form.code, sizeof form.code);
        out += form.length;
    }
    return static_cast<std::size_t>(out - start);
}

std::string EncodeCp1250(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            ++i;
            bytes.push_back('?');
        } else {
            bytes.push_back(Cp1250FromUnicode(unit));
        }
    }
    return bytes;
}

} // namespace zynor
