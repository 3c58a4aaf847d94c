#include "platform/replacefile.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

namespace {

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

ReplaceResult ReplaceFile(const std::string& requested, std::string_view bytes)
{
    const std::optional<std::string> final = FinalTarget(requested);
    if (!final)
        return ReplaceResult::CannotCreate;
    const std::string& path = *final;
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    // A file without its owner's write bit is read-only, also for root, who
    // would pass the access check.
    if (exists && (::access(path.c_str(), W_OK) != 0 || (target.st_mode & S_IWUSR) == 0))
        return ReplaceResult::CannotCreate;
    if (exists && S_ISCHR(target.st_mode)) {
        // A device (such as /dev/full) cannot be replaced; it is written in place.
        const int device = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (device < 0)
            return ReplaceResult::CannotCreate;
        const bool written = WriteAll(device, bytes);
        const bool closed = ::close(device) == 0;
        return written && closed ? ReplaceResult::Written : ReplaceResult::ShortWrite;
    }
    if (exists && !S_ISREG(target.st_mode))
        return ReplaceResult::CannotCreate;

    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return ReplaceResult::CannotCreate;
    // Keep the target's permissions; a new file gets the usual ones.
    const mode_t mode = exists ? (target.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    ::fchmod(fd, mode);

    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return ReplaceResult::ShortWrite;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ReplaceResult::CannotCreate;
    }
    return ReplaceResult::Written;
}

} // namespace zynor
