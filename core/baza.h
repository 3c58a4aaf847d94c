#pragma once

#include "core/linelist.h"
#include "core/system.h"
#include "core/textbuffer.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zynor {

// The quote collection: every line of the quote file, in file order, duplicates
// and empty lines included. The last line is the file's closing line, never a
// quotation. The whole file sits in one buffer and lines are spans into it, so
// a million quotations cost one allocation for the text and 16 bytes a line.
//
// The file is mapped rather than copied, so a hundred megabytes are ready in
// the time it takes to find their lines. KeepOwnCopy then gives the
// collection its private copy of every page on a thread of its own, a piece
// at a time; after that nothing done to the file reaches the collection, as
// if it had been read. The window asks for it once it has been painted, so
// start-up does not wait for the copy.
//
// Until the copy is complete, a file written in place shows through the
// mapping: new bytes under the old lines. So the copy ends by comparing the
// file's stamp with the one taken before the lines were found; when they
// differ, it reads the file anew, as it is at one moment, and
// WaitForOwnCopy puts that in place of the mapped content. A file replaced
// by rename is another file and never reaches the collection.
class Baza final {
public:
    Baza() = default;
    ~Baza();
    Baza(Baza&& other) noexcept = default;
    Baza& operator=(Baza&& other) noexcept;

    // Replaces the content with the lines of the file. Fails with
    // "Cannot open file <path>"; the collection is then empty.
    void Load(const std::string& path);

    // Starts copying a mapped file's pages into the collection's own memory
    // (see above); does nothing for a collection already its own. finished
    // runs on the copy's thread once the copy is complete, unless the
    // collection went away first.
    void KeepOwnCopy(std::function<void()> finished = {});
    // Returns once that copy is complete. True when the file had been written
    // to since it was mapped, and the collection now holds it as read anew:
    // every line and every view taken before is then gone. Whoever reads the
    // collection waits here first, so nothing it shows mixes two versions.
    bool WaitForOwnCopy();

    // Replaces the content with the lines of text (for callers without a file).
    void Assign(std::string_view text);

    std::size_t Count() const { return m_spans.size(); }

    // Fails with "List index out of bounds (<index>)" outside 0..Count()-1.
    std::string_view Line(std::size_t index) const;

    // Unchecked access for the scans.
    std::string_view LineUnchecked(std::size_t index) const
    {
        return {m_text.Data() + m_spans[index].offset, m_spans[index].length};
    }
    std::string_view Text() const { return m_text.View(); }
    const std::vector<LineSpan>& Spans() const { return m_spans; }

private:
    friend void PreloadCollection(const std::string& path);
    // Load's own reading, into an empty collection.
    void ReadFile(const std::string& path);
    void FinishOwnCopy();

    // What the copy's thread leaves for WaitForOwnCopy: the file read anew,
    // when it was written to meanwhile.
    struct Reread {
        bool changed = false;
        TextBuffer text;
        std::vector<LineSpan> spans;
    };

    TextBuffer m_text;
    std::vector<LineSpan> m_spans;
    // The mapped file's stamp before its lines were found.
    FileStamp m_stamp;
    std::thread m_ownCopy;
    // Tells the copy to stop early: the collection goes away.
    std::unique_ptr<std::atomic<bool>> m_stopCopy;
    std::unique_ptr<Reread> m_reread;
};

// For tests: runs on the copy's thread before each piece of a collection's
// own copy (0, 1, ...), taken when the copy starts; slows the copy or changes
// the file between pieces.
using OwnCopyPieceHook = std::function<void(std::size_t piece)>;
void SetOwnCopyPieceHook(OwnCopyPieceHook hook);

// "Cytatów w bazie: " followed by Count()-1 in decimal, as Windows-1250 bytes.
std::string CounterText(const Baza& baza);

// Starts loading the file at path on a thread of its own, so the program
// can build its window meanwhile; the next Baza::Load of the same path takes
// the result (its failure included) instead of reading the file again.
void PreloadCollection(const std::string& path);

} // namespace zynor
