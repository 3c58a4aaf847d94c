#include "platform/replacefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

namespace {

// Large enough that a hundred megabytes go out in a few dozen writes, small
// enough to stay a small part of a large export's memory.
constexpr std::size_t kBlockSize = std::size_t(4) << 20;

// The files replaced while a BatchedFlush lives (the GUI thread's only).
int s_batchDepth = 0;
std::vector<std::string> s_unflushed;

bool FlushFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write to path really replaces: path itself, or where its chain
// of symbolic links ends, existing or not. Renaming onto the link would
// replace the link and leave the file it names as it was. Nothing for a loop.
std::optional<std::string> FinalTarget(std::string path)
{
    constexpr int kMaxLinks = 40;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        // A relative link is relative to the folder the link stands in.
        const std::size_t slash = path.rfind('/');
        path = link.starts_with('/') || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return std::nullopt;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& requested)
{
    const std::optional<std::string> final = FinalTarget(requested);
    if (!final)
        return;
    m_target = *final;
    struct stat target {};
    const bool exists = ::stat(m_target.c_str(), &target) == 0;
    // A file without its owner's write bit is read-only, also for root, who
    // would pass the access check.
    if (exists && (::access(m_target.c_str(), W_OK) != 0 || (target.st_mode & S_IWUSR) == 0))
        return;
    if (exists && S_ISCHR(target.st_mode)) {
        // A device (such as /dev/full) cannot be replaced; it is written in place.
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
    } else if (!exists || S_ISREG(target.st_mode)) {
        std::string temporary = m_target + ".XXXXXX";
        m_fd = ::mkstemp(temporary.data());
        if (m_fd >= 0) {
            m_temporary = std::move(temporary);
            // Keep the target's permissions; a new file gets the usual ones.
            const mode_t mode = exists ? (target.st_mode & 07777) : [] {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                return static_cast<mode_t>(0666 & ~mask);
            }();
            ::fchmod(m_fd, mode);
        }
    }
    if (m_fd >= 0)
        m_state = ReplaceResult::Written;
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        Abandon();
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (m_state != ReplaceResult::Written)
        return false;
    while (!bytes.empty()) {
        // A piece as large as a block goes out as it is, without a copy.
        if (m_used == 0 && bytes.size() >= kBlockSize) {
            if (!WriteAll(m_fd, bytes)) {
                Abandon();
                m_state = ReplaceResult::ShortWrite;
                return false;
            }
            return true;
        }
        if (!m_block)
            m_block = std::make_unique_for_overwrite<char[]>(kBlockSize);
        const std::size_t room = std::min(kBlockSize - m_used, bytes.size());
        std::memcpy(m_block.get() + m_used, bytes.data(), room);
        m_used += room;
        bytes.remove_prefix(room);
        if (m_used == kBlockSize && !Flush())
            return false;
    }
    return true;
}

bool ReplacingFile::Flush()
{
    if (m_used == 0)
        return true;
    const bool written = WriteAll(m_fd, std::string_view(m_block.get(), m_used));
    m_used = 0;
    if (!written) {
        Abandon();
        m_state = ReplaceResult::ShortWrite;
    }
    return written;
}

ReplaceResult ReplacingFile::Commit()
{
    if (m_state != ReplaceResult::Written || !Flush())
        return m_state;
    const bool device = m_temporary.empty();
    const bool later = s_batchDepth > 0;
    const bool flushed = device || later || ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed) {
        Abandon();
        return m_state = ReplaceResult::ShortWrite;
    }
    if (!device && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Abandon();
        return m_state = ReplaceResult::CannotCreate;
    }
    m_temporary.clear();
    if (later && !device && std::find(s_unflushed.begin(), s_unflushed.end(), m_target) == s_unflushed.end())
        s_unflushed.push_back(m_target);
    return m_state;
}

// Closes what is open and removes the temporary file, so nothing of a
// failed write stays behind.
void ReplacingFile::Abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes)
{
    ReplacingFile file(path);
    file.Write(bytes);
    return file.Commit();
}

BatchedFlush::BatchedFlush()
{
    ++s_batchDepth;
}

BatchedFlush::~BatchedFlush()
{
    Finish();
}

bool BatchedFlush::Finish()
{
    if (m_finished)
        return true;
    m_finished = true;
    if (--s_batchDepth > 0)
        return true;
    bool flushed = true;
    for (const std::string& path : s_unflushed)
        flushed = FlushFile(path) && flushed;
    s_unflushed.clear();
    return flushed;
}

} // namespace zynor
