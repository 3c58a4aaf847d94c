#pragma once

#include "platform/codec.h"

#include <optional>
#include <string>
#include <string_view>

namespace zynor {

// The encodings a user's own quotation files may come in.
enum class SourceEncoding { Utf8, Windows1250, Iso8859_2 };

// "utf-8", "windows-1250" or "iso-8859-2", in any letter case.
std::optional<SourceEncoding> ParseSourceEncoding(std::string_view name);

DecodedText DecodeSourceText(std::string_view bytes, SourceEncoding encoding);

} // namespace zynor
