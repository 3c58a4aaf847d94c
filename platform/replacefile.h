#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zynor {

enum class ReplaceResult {
    Written,
    CannotCreate, // folder missing or not writable, target read-only or not a file
    ShortWrite,   // the disk took fewer bytes than given (disk full)
};

// A file written anew piece by piece: the pieces gather in a block of a few
// megabytes and go to a temporary file in the target's folder a block at a
// time; Commit() flushes it and renames it over the target. A target that
// cannot be replaced fails at opening, before anything is written. Without
// a successful Commit (a failed write, an exception on the way) the
// temporary file is removed and an existing target keeps its content. A
// read-only target is never replaced. A character device such as /dev/full
// is written in place. A symbolic link is written through: the file it
// names (existing or not) is replaced and the link stays.
class ReplacingFile final {
public:
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Written after opening; CannotCreate or ShortWrite once it failed.
    ReplaceResult State() const { return m_state; }
    // False once a write has failed; the later pieces are dropped.
    bool Write(std::string_view bytes);
    ReplaceResult Commit();

private:
    bool Flush();
    void Abandon();

    std::string m_target;
    std::string m_temporary; // empty when writing a device in place
    int m_fd = -1;
    ReplaceResult m_state = ReplaceResult::CannotCreate;
    std::unique_ptr<char[]> m_block;
    std::size_t m_used = 0;
};

// The whole new content of path in one piece, with the same rules.
ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes);

// While one lives, a replaced file is renamed into place without waiting for
// the disk, and Finish() waits once for every file replaced meanwhile: the
// close request writes some twenty keys, each a replace of the settings file
// of its own, and on a busy disk each wait costs milliseconds. Each replace
// stays whole or not at all, as before.
class BatchedFlush final {
public:
    BatchedFlush();
    // Finishes, if Finish() was not called.
    ~BatchedFlush();
    BatchedFlush(const BatchedFlush&) = delete;
    BatchedFlush& operator=(const BatchedFlush&) = delete;

    // Waits until the files replaced so far are on the disk; false when one
    // of them could not be flushed.
    bool Finish();

private:
    bool m_finished = false;
};

} // namespace zynor
