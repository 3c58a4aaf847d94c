#pragma once

#include <string>

namespace zynor {

// The MIME type that carries the program's own bytes on the clipboard.
inline constexpr const char* kCp1250TextMime = "text/plain;charset=windows-1250";

// Replaces the clipboard's content with Windows-1250 text: the bytes as they
// are, and the same text decoded to Unicode as plain text, so every program
// pastes the right letters. Fails with "Cannot open clipboard" when there is
// no clipboard to be had.
void SetClipboardCp1250(const std::string& bytes);

} // namespace zynor
