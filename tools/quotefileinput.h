#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zynor {

// What zynor-cytat makes of a quote file it is given.

// Why the file at path cannot be read, in a few Polish words for a message:
// it is missing, it is a folder, or the user may not read it.
std::string WhyUnreadable(const std::string& path);

// A file written in UTF-8 by hand or by another program, as the collection's
// Windows-1250 bytes: text that is valid UTF-8 and holds at least one
// character beyond ASCII. A character Windows-1250 lacks becomes '?' and a
// byte order mark at the start is dropped. Nothing for any other text, which
// is read as the Windows-1250 it is.
std::optional<std::string> Utf8AsCp1250(std::string_view bytes);

} // namespace zynor
