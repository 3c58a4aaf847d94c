#pragma once

#include <string>
#include <string_view>

namespace zynor {

enum class ReplaceResult {
    Written,
    CannotCreate, // folder missing or not writable, target read-only or not a file
    ShortWrite,   // the disk took fewer bytes than given (disk full)
};

// Writes bytes as the whole new content of path: into a temporary file in the
// same folder, flushed, then renamed over the target. On any failure the
// temporary file is removed and an existing target keeps its content. A
// read-only target is never replaced. A character device such as /dev/full
// is written in place. A symbolic link is written through: the file it names
// (existing or not) is replaced and the link stays.
ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace zynor
