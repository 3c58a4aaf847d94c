#include "core/matchingquotations.h"

#include "core/foldedfinder.h"
#include "core/linelist.h"

#include <algorithm>
#include <cstring>

namespace zynor {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Every line but the last, one line behind the reading.
void ForEachQuotation(std::string_view text, const std::function<void(std::size_t, std::size_t)>& onLine)
{
    bool held = false;
    LineSpan last{0, 0};
    ForEachLine(text, [&](std::size_t offset, std::size_t length) {
        if (held)
            onLine(last.offset, last.length);
        last = {offset, length};
        held = true;
    });
}

} // namespace

void ForEachMatchingQuotation(std::string_view text, std::string_view phrase, SearchRule rule,
                              const std::function<void(std::size_t offset, std::size_t length)>& onLine,
                              std::size_t blockSize)
{
    if (phrase.empty()) {
        ForEachQuotation(text, onLine);
        return;
    }
    // A line holds no line end and the text no NUL, so such a phrase is in
    // no quotation; and so a match lies inside one line, before the first NUL.
    if (phrase.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return;

    const FoldedFinder finder(phrase, rule);
    const std::size_t size = text.size();
    std::size_t end = size;    // where the text ends: its size, or its first NUL once found
    std::size_t checked = 0;   // no NUL before this
    std::size_t from = 0;      // where the search goes on
    std::size_t lineFloor = 0; // where the line after the last match starts
    while (from < end) {
        const std::size_t blockEnd = std::min(checked + blockSize, end);
        const void* nul = std::memchr(text.data() + checked, '\0', blockEnd - checked);
        end = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : end;
        checked = nul != nullptr ? end : blockEnd;
        // Every match that starts before checked; its bytes further on hold
        // no NUL, since the phrase holds none.
        const std::size_t searchEnd = std::min(size, checked + phrase.size() - 1);
        for (;;) {
            const std::size_t at = finder.Find(text, from, searchEnd);
            if (at == std::string_view::npos)
                break;
            std::size_t lineEnd = at + phrase.size();
            while (lineEnd < size && !IsLineEnd(text[lineEnd]) && text[lineEnd] != '\0')
                ++lineEnd;
            // The line is the closing line when the text ends at it or right
            // after its line end (CR, LF, or CR LF).
            std::size_t next = lineEnd;
            if (next < size && text[next] == '\r')
                ++next;
            if (next < size && text[next] == '\n' && (next == lineEnd || text[lineEnd] == '\r'))
                ++next;
            if (next == lineEnd || next >= size || text[next] == '\0')
                return;
            std::size_t start = at;
            while (start > lineFloor && !IsLineEnd(text[start - 1]))
                --start;
            onLine(start, lineEnd - start);
            from = lineEnd;
            lineFloor = next;
        }
        from = std::max(from, checked);
        if (checked >= end)
            return;
    }
}

} // namespace zynor
