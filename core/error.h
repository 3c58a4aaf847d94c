#pragma once

#include <stdexcept>
#include <string>

namespace zynor {

// The one failure type of the program. The message is UTF-8 text meant for the
// user (it may hold a path), shown by the standard exception report.
class Error final : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The documented messages, built in one place so their wording never drifts.
[[noreturn]] void ThrowCannotOpenFile(const std::string& path);
[[noreturn]] void ThrowCannotCreateFile(const std::string& path);
[[noreturn]] void ThrowUnableToWrite(const std::string& path);
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowCannotOpenClipboard();
[[noreturn]] void ThrowListIndexOutOfBounds(long long index);

} // namespace zynor
