#include "core/system.h"

#include "core/textbuffer.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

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

bool CpuHasAvx2()
{
#if defined(ZYNOR_X86) && (defined(__GNUC__) || defined(__clang__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void AdviseLargePages(void* data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    // Only a hint: where large pages are off or unavailable, small ones serve.
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

bool ReadFileContents(const std::string& path, FileKind kind, TextBuffer& contents)
{
    // Opening a FIFO for reading waits for a writer; without blocking it
    // returns at once, and the kind check below refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::RegularOnly ? O_NONBLOCK : 0);
    const FileHandle file(::open(path.c_str(), flags));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    if (kind == FileKind::RegularOnly && !S_ISREG(info.st_mode))
        return false;

    // A regular file is read with one request into a buffer one byte larger
    // than its size, so the next read confirms the end; a stream is read
    // until it ends.
    TextBuffer data(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    std::size_t used = 0;
    for (;;) {
        if (used == data.Capacity())
            data.Grow(data.Capacity() * 2);
        const ssize_t got = ::read(file.get(), data.Data() + used, data.Capacity() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        data.SetSize(used);
    }
    contents = std::move(data);
    return true;
}

} // namespace zynor
