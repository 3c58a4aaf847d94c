#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zynor {

// A line list is an ordered list of byte strings. Its text form is every line
// followed by CR LF; no lines give the empty text. Reading splits at CR LF, a
// lone CR and a lone LF (LF CR is two ends), stops at the first NUL, adds no line
// for a line end at the very end, and trims nothing.

using LineList = std::vector<std::string>;

// Where one line sits inside the text it was read from.
struct LineSpan {
    std::size_t offset;
    std::size_t length;
};

// Calls onLine(offset, length) for every line of text, in order. The one
// implementation of the reading rule; everything else is built on it.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p != end && *p != '\0') {
        const char* start = p;
        while (p != end && *p != '\0' && *p != '\r' && *p != '\n')
            ++p;
        onLine(static_cast<std::size_t>(start - begin), static_cast<std::size_t>(p - start));
        if (p != end && *p == '\r')
            ++p;
        if (p != end && *p == '\n')
            ++p;
    }
}

std::vector<LineSpan> SplitLineSpans(std::string_view text);
LineList ReadLines(std::string_view text);
std::string TextForm(const LineList& lines);

// Reads a whole file with one read request. Fails with "Cannot open file <path>"
// when it cannot be opened or read to its end.
std::string ReadWholeFile(const std::string& path);

} // namespace zynor
