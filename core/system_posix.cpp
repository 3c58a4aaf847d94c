#include "core/system.h"

#include "core/textbuffer.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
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
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    // Hands the descriptor to a new owner, which closes it.
    int release() { return std::exchange(m_fd, -1); }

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
    // A FIFO is not even opened when only regular files will do: opening it,
    // however briefly, lets a writer waiting for a reader go on, to write
    // into a pipe closed behind it, and a later read of the FIFO then waits
    // for a writer that has already been. (A tool tries to map its file
    // before it reads it as a stream.)
    if (kind == FileKind::RegularOnly && (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
        return false;
    // Should another file take the name meanwhile, opening a FIFO for
    // reading would wait for a writer; without blocking it returns at once,
    // and the kind check below refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::RegularOnly ? O_NONBLOCK : 0);
    file = FileHandle(::open(path.c_str(), flags));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return kind != FileKind::RegularOnly || S_ISREG(info.st_mode);
}

// A regular file is read with one request into a buffer one byte larger
// than its size, so the next read confirms the end; a stream is read until
// it ends.
bool ReadOpenFile(int file, off_t size, TextBuffer& contents)
{
    TextBuffer data(size > 0 ? static_cast<std::size_t>(size) + 1 : 65536);
    std::size_t used = 0;
    for (;;) {
        if (used == data.Capacity())
            data.Grow(data.Capacity() * 2);
        const ssize_t got = ::read(file, data.Data() + used, data.Capacity() - used);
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
    return OpenForReading(path, kind, file, info) && ReadOpenFile(file.get(), info.st_size, contents);
}

namespace {

// The files mapped now, so that a fault can be told apart: on one of their
// pages it means the file was cut short; anywhere else it is a fault of the
// program, left to take its usual course.
struct MappedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
};
constexpr std::size_t kMaxMappings = 16;
MappedRange s_mapped[kMaxMappings];
std::uintptr_t s_pageSize = 4096;
struct sigaction s_previousAction {};
const char* s_endMessage = nullptr;
int s_endStatus = 1;

// Runs inside the signal: only calls that are safe there.
void OnMappedFileFault(int, siginfo_t* info, void*)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const MappedRange& range : s_mapped) {
        const std::uintptr_t begin = range.begin.load();
        if (begin == 0 || at < begin || at >= range.end.load())
            continue;
        if (s_endMessage != nullptr) {
            const ssize_t written = ::write(STDERR_FILENO, s_endMessage, std::strlen(s_endMessage));
            (void)written;
            ::_exit(s_endStatus);
        }
        // The page the file no longer has reads as zeros from now on, and
        // the instruction that faulted runs again.
        void* page = reinterpret_cast<void*>(at & ~(s_pageSize - 1));
        if (::mmap(page, s_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
            return;
        break;
    }
    // Not one of ours: the fault takes the course it would have taken.
    ::sigaction(SIGBUS, &s_previousAction, nullptr);
}

void WatchMappedFileFaults()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        s_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnMappedFileFault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &s_previousAction);
    });
}

void RememberMapping(const char* data, std::size_t bytes)
{
    // The slot is taken first and its end set after: until then the range
    // ends at its old end, 0, and holds no address.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (MappedRange& range : s_mapped) {
        std::uintptr_t free = 0;
        if (range.begin.compare_exchange_strong(free, begin)) {
            range.end.store(begin + bytes);
            return;
        }
    }
}

void ForgetMapping(const char* data)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (MappedRange& range : s_mapped) {
        std::uintptr_t mine = begin;
        if (range.begin.load() == begin) {
            range.end.store(0);
            range.begin.compare_exchange_strong(mine, 0);
            return;
        }
    }
}

} // namespace

bool MapFileContents(const std::string& path, TextBuffer& contents, MappedReading reading)
{
    FileHandle file(-1);
    struct stat info {};
    if (!OpenForReading(path, FileKind::RegularOnly, file, info) || info.st_size <= 0)
        return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    WatchMappedFileFaults();
    // Not populated at once: that would hold the process's memory map for
    // the whole file while the window, built meanwhile, waits to map its own.
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (data == MAP_FAILED)
        return false;
    // Read once from start to end, the pages come in long runs ahead of the
    // reader, which makes a single pass over a large file markedly faster.
    if (reading == MappedReading::OncePass)
        ::madvise(data, size, MADV_SEQUENTIAL);
    RememberMapping(static_cast<char*>(data), size);
    contents = TextBuffer::Mapping(static_cast<char*>(data), size, file.release());
    return true;
}

void KeepMappingPrivate(int file, char* data, std::size_t offset, std::size_t bytes)
{
    // The piece is read into fresh memory of the program's own and moved over
    // the file's pages in one step, so a reader of the collection meanwhile
    // sees the same bytes throughout. Truncating a file takes its pages away
    // even from private mappings; memory of the program's own stays. Its
    // pages are made in one call instead of a fault for each page the read
    // fills: on a million quotations the copy then ends well within the
    // first half second, and the commands that wait for it no longer do.
    const std::size_t whole = (bytes + s_pageSize - 1) / s_pageSize * s_pageSize;
    void* own = ::mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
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

bool StampOpenFile(int file, FileStamp& stamp)
{
    struct stat info {};
    if (::fstat(file, &info) != 0)
        return false;
    stamp = FileStamp{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                      static_cast<long long>(info.st_size),  static_cast<long long>(info.st_mtim.tv_sec),
                      static_cast<long long>(info.st_mtim.tv_nsec)};
    return true;
}

bool ReadOpenFileAgain(int file, TextBuffer& contents, FileStamp& stamp)
{
    // A writer that never rests still leaves the last of the reads.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!StampOpenFile(file, stamp) || ::lseek(file, 0, SEEK_SET) != 0 ||
            !ReadOpenFile(file, static_cast<off_t>(stamp.size), contents))
            return false;
        FileStamp after;
        if (StampOpenFile(file, after) && after == stamp)
            return true;
    }
    return true;
}

void UnmapFileContents(char* data, std::size_t bytes, int file)
{
    ForgetMapping(data);
    ::munmap(data, bytes);
    if (file >= 0)
        ::close(file);
}

void EndOnMappedFileFault(const char* message, int status)
{
    s_endStatus = status;
    s_endMessage = message;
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

const char* FindLastByte(const char* data, char byte, std::size_t size)
{
    return static_cast<const char*>(::memrchr(data, static_cast<unsigned char>(byte), size));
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

bool StandardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

} // namespace zynor
