#include "core/system.h"

#include "core/textbuffer.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <utility>

#include <csignal>
#include <cstring>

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
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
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

namespace {

// Opens a file for reading as kind allows; false for a folder or a file of
// another kind.
bool OpenForReading(const std::string& path, FileKind kind, FileHandle& file, struct stat& info)
{
    // Opening a FIFO for reading waits for a writer; without blocking it
    // returns at once, and the kind check below refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::RegularOnly ? O_NONBLOCK : 0);
    file = FileHandle(::open(path.c_str(), flags));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return kind != FileKind::RegularOnly || S_ISREG(info.st_mode);
}

// A regular file is read with one request into a buffer one byte larger
// than its size, so the next read confirms the end; a stream is read until
// it ends.
bool ReadOpenFile(const FileHandle& file, const struct stat& info, TextBuffer& contents)
{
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

} // namespace

bool ReadFileContents(const std::string& path, FileKind kind, TextBuffer& contents)
{
    FileHandle file(-1);
    struct stat info {};
    return OpenForReading(path, kind, file, info) && ReadOpenFile(file, info, contents);
}

FileContents::~FileContents()
{
    if (m_map != nullptr)
        ::munmap(m_map, m_mapSize);
}

FileContents::FileContents(FileContents&& other) noexcept
    : m_map(std::exchange(other.m_map, nullptr)), m_mapSize(std::exchange(other.m_mapSize, 0)),
      m_buffer(std::move(other.m_buffer))
{
}

FileContents& FileContents::operator=(FileContents&& other) noexcept
{
    if (this != &other) {
        if (m_map != nullptr)
            ::munmap(m_map, m_mapSize);
        m_map = std::exchange(other.m_map, nullptr);
        m_mapSize = std::exchange(other.m_mapSize, 0);
        m_buffer = std::move(other.m_buffer);
    }
    return *this;
}

std::string_view FileContents::View() const
{
    return m_map != nullptr ? std::string_view(static_cast<const char*>(m_map), m_mapSize) : m_buffer.View();
}

bool MapFileContents(const std::string& path, FileKind kind, FileContents& contents)
{
    FileHandle file(-1);
    struct stat info {};
    if (!OpenForReading(path, kind, file, info))
        return false;
    FileContents result;
    // A file of no bytes cannot be mapped, nor can some special files that
    // say they are regular (those under /proc report no size): they are read.
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
        if (map != MAP_FAILED) {
            result.m_map = map;
            result.m_mapSize = size;
            contents = std::move(result);
            return true;
        }
    }
    if (!ReadOpenFile(file, info, result.m_buffer))
        return false;
    contents = std::move(result);
    return true;
}

namespace {

const char* s_faultMessage = "";
int s_faultStatus = 1;

// Runs inside the signal: only async-signal-safe calls.
void OnMappedFileFault(int)
{
    const ssize_t written = ::write(STDERR_FILENO, s_faultMessage, std::strlen(s_faultMessage));
    (void)written;
    ::_exit(s_faultStatus);
}

} // namespace

void EndOnMappedFileFault(const char* message, int status)
{
    s_faultMessage = message;
    s_faultStatus = status;
    struct sigaction action {};
    action.sa_handler = OnMappedFileFault;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

std::string ExecutableDir()
{
    std::string path(4096, '\0');
    const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
    if (got <= 0 || static_cast<std::size_t>(got) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(got));
    return path.substr(0, path.rfind('/') + 1);
}

std::chrono::year_month_day LocalDateToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

} // namespace zynor
