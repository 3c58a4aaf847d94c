#include "export/wholefile.h"

#include "core/error.h"

namespace zynor {

StreamedFile::StreamedFile(const std::string& path) : m_path(path), m_file(path)
{
    if (m_file.State() != ReplaceResult::Written)
        Throw(m_file.State());
}

void StreamedFile::Append(std::string_view bytes)
{
    if (!m_file.Write(bytes))
        Throw(m_file.State());
}

void StreamedFile::Commit()
{
    const ReplaceResult result = m_file.Commit();
    if (result != ReplaceResult::Written)
        Throw(result);
}

void StreamedFile::Throw(ReplaceResult result) const
{
    if (result == ReplaceResult::CannotCreate)
        ThrowCannotCreateFile(m_path);
    ThrowStreamWriteError();
}

} // namespace zynor
