#include "export/wholefile.h"

#include "core/error.h"
#include "platform/replacefile.h"

namespace zynor {

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    switch (ReplaceFile(path, bytes)) {
    case ReplaceResult::Written:
        return;
    case ReplaceResult::CannotCreate:
        ThrowCannotCreateFile(path);
    case ReplaceResult::ShortWrite:
        ThrowStreamWriteError();
    }
    ThrowStreamWriteError();
}

} // namespace zynor
