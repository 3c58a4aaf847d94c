#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zynor {

// The encodings a user's own quotation files may come in.
enum class SourceEncoding { Utf8, Windows1250, Iso8859_2 };

// "utf-8", "windows-1250" or "iso-8859-2", in any letter case.
std::optional<SourceEncoding> ParseSourceEncoding(std::string_view name);

struct DecodedText {
    std::u32string text;
    // Byte offset of the first malformed UTF-8 sequence; the text then holds
    // what came before it.
    std::optional<std::size_t> invalidAt;
};

// Strict UTF-8: overlong forms, surrogates, values above U+10FFFF, stray
// continuation bytes and cut-off sequences are malformed.
DecodedText DecodeUtf8(std::string_view bytes);

DecodedText DecodeSourceText(std::string_view bytes, SourceEncoding encoding);

} // namespace zynor
