#include "core/error.h"

namespace zynor {

void ThrowCannotOpenFile(const std::string& path) { throw Error("Cannot open file " + path); }
void ThrowCannotCreateFile(const std::string& path) { throw Error("Cannot create file " + path); }
void ThrowUnableToWrite(const std::string& path) { throw Error("Unable to write to " + path); }
void ThrowStreamWriteError() { throw Error("Stream write error"); }
void ThrowCannotOpenClipboard() { throw Error("Cannot open clipboard"); }
void ThrowListIndexOutOfBounds(long long index)
{
    throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace zynor
