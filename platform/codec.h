#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zynor {

// Windows-1250, the code page of every text the program keeps. The five bytes
// the code page leaves undefined (0x81 0x83 0x88 0x90 0x98) map to the C1
// controls of the same value and back, so every byte string round-trips.

char16_t Cp1250ToUnicode(unsigned char byte);

// The byte for a character, or '?' when Windows-1250 has none.
char Cp1250FromUnicode(char32_t codePoint);

std::u16string DecodeCp1250(std::string_view bytes);
// The same into out, which holds bytes.size() units (every character is one).
void DecodeCp1250(std::string_view bytes, char16_t* out);

// The UTF-8 form of Windows-1250 text, for other programs, in one pass:
// written into out, which holds Utf8RoomForCp1250(bytes.size()) bytes (pages
// never written are never taken); returns the number of bytes written.
constexpr std::size_t Utf8RoomForCp1250(std::size_t size) { return 3 * size + 1; }
std::size_t Cp1250ToUtf8(std::string_view bytes, char* out);

struct DecodedText {
    std::u32string text;
    // Byte offset of the first malformed UTF-8 sequence; the text then holds
    // what came before it.
    std::optional<std::size_t> invalidAt;
};

// Strict UTF-8: overlong forms, surrogates, values above U+10FFFF, stray
// continuation bytes and cut-off sequences are malformed.
DecodedText DecodeUtf8(std::string_view bytes);

// A character as UTF-8 bytes.
std::string EncodeUtf8(char32_t character);

// UTF-16 to Windows-1250; a character with no byte (a surrogate pair counts as
// one character) becomes '?'.
std::string EncodeCp1250(std::u16string_view text);

} // namespace zynor
