#include "core/system.h"

#include "core/textbuffer.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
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

void YieldToOtherThreads()
{
    // On Linux a priority set by thread id holds for that thread alone.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}

std::string ExecutableFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

bool MapFileContents(const std::string& path, TextBuffer& contents)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (file < 0 || ::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        if (file >= 0)
            ::close(file);
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // Not populated at once: that would hold the process's memory map for
    // the whole file while the window, built meanwhile, waits to map its own.
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    if (data == MAP_FAILED) {
        ::close(file);
        return false;
    }
    contents = TextBuffer::Mapping(static_cast<char*>(data), size, file);
    return true;
}

void KeepMappingPrivate(int file, char* data, std::size_t offset, std::size_t bytes)
{
    // The piece is read into fresh memory of the program's own and moved over
    // the file's pages in one step, so a reader of the collection meanwhile
    // sees the same bytes throughout. Truncating a file takes its pages away
    // even from private mappings; memory of the program's own stays.
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole = (bytes + pageSize - 1) / pageSize * pageSize;
    void* own = ::mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (own == MAP_FAILED)
        return;
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(file, static_cast<char*>(own) + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // a file cut short meanwhile: the rest stays zeros
        done += static_cast<std::size_t>(got);
    }
    ::mprotect(own, whole, PROT_READ);
    if (::mremap(own, whole, whole, MREMAP_MAYMOVE | MREMAP_FIXED, data + offset) == MAP_FAILED)
        ::munmap(own, whole);
}

void UnmapFileContents(char* data, std::size_t bytes, int file)
{
    ::munmap(data, bytes);
    if (file >= 0)
        ::close(file);
}

} // namespace zynor
