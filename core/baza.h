#pragma once

#include "core/linelist.h"
#include "core/textbuffer.h"

#include <atomic>
#include <cstddef>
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
    // (see above); does nothing for a collection already its own.
    void KeepOwnCopy();
    // Returns once that copy is complete.
    void WaitForOwnCopy();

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

    TextBuffer m_text;
    std::vector<LineSpan> m_spans;
    std::thread m_ownCopy;
    // Tells the copy to stop early: the collection goes away.
    std::unique_ptr<std::atomic<bool>> m_stopCopy;
};

// "Cytatów w bazie: " followed by Count()-1 in decimal, as Windows-1250 bytes.
std::string CounterText(const Baza& baza);

// Starts loading the file at path on a thread of its own, so the program
// can build its window meanwhile; the next Baza::Load of the same path takes
// the result (its failure included) instead of reading the file again.
void PreloadCollection(const std::string& path);

} // namespace zynor
