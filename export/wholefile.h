#pragma once

#include "export/bytesink.h"
#include "platform/replacefile.h"

#include <string>
#include <string_view>

namespace zynor {

// A file's whole new content written piece by piece through a temporary
// file, so a failed write leaves an existing file as it was. "Cannot create
// file <path>" comes at once, before anything is written; "Stream write
// error" as soon as a block does not fit on the disk. The file changes only
// at Commit().
class StreamedFile final : public ByteSink {
public:
    explicit StreamedFile(const std::string& path);
    void Append(std::string_view bytes) override;
    void Commit();

private:
    [[noreturn]] void Throw(ReplaceResult result) const;

    std::string m_path;
    ReplacingFile m_file;
};

} // namespace zynor
