#pragma once

#include <string>
#include <string_view>

namespace zynor {

// Writes bytes as the whole new content of path through a temporary file, so
// a failed write leaves an existing file as it was. Fails with "Cannot create
// file <path>" or "Stream write error".
void WriteWholeFile(const std::string& path, std::string_view bytes);

} // namespace zynor
