#pragma once

#include "core/linelist.h"
#include "core/textbuffer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zynor {

// The quote collection: every line of the quote file, in file order, duplicates
// and empty lines included. The last line is the file's closing line, never a
// quotation. The whole file sits in one buffer and lines are spans into it, so
// a million quotations cost one allocation for the text and 16 bytes a line.
class Baza final {
public:
    Baza() = default;

    // Replaces the content with the lines of the file. Fails with
    // "Cannot open file <path>"; the collection is then empty.
    void Load(const std::string& path);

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
    TextBuffer m_text;
    std::vector<LineSpan> m_spans;
};

// "Cytatów w bazie: " followed by Count()-1 in decimal, as Windows-1250 bytes.
std::string CounterText(const Baza& baza);

} // namespace zynor
