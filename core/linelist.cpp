#include "core/linelist.h"

#include "core/error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

std::vector<LineSpan> SplitLineSpans(std::string_view text)
{
    std::vector<LineSpan> spans;
    ForEachLine(text, [&](std::size_t offset, std::size_t length) { spans.push_back({offset, length}); });
    return spans;
}

LineList ReadLines(std::string_view text)
{
    LineList lines;
    ForEachLine(text, [&](std::size_t offset, std::size_t length) { lines.emplace_back(text.substr(offset, length)); });
    return lines;
}

std::string TextForm(const LineList& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace {

class FileHandle final {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        ThrowCannotOpenFile(path);

    // A regular file is read with one request into a buffer one byte larger
    // than its size, so the next read confirms the end; pipes and special
    // files are read until they end.
    std::string data(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t got = ::read(file.get(), data.data() + used, data.size() - used);
        if (got < 0)
            ThrowCannotOpenFile(path);
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    data.resize(used);
    return data;
}

} // namespace zynor
