#include "core/linelist.h"

#include "core/error.h"

#include <algorithm>

namespace zynor {

namespace {

bool IsLineEndOrNul(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// Room for the lines a text probably holds, judged by its start and generously
// rounded up (a CR LF counts twice). Cheaper than a pass over the whole text;
// should the guess fall short, the list simply grows.
std::size_t ExpectedLines(std::string_view text)
{
    const std::string_view sample = text.substr(0, 256 * 1024);
    std::size_t ends = 1;
    for (const char c : sample)
        ends += c == '\r' || c == '\n';
    if (sample.size() == text.size())
        return ends;
    return ends * (text.size() / sample.size() + 1);
}

} // namespace

#ifdef ZYNOR_X86

namespace {

// One bit for each NUL, CR or LF of 64 bytes.
std::uint64_t LineEndMaskSse2(const char* p)
{
    const __m128i nul = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(block, nul), _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        bits |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * part);
    }
    return bits;
}

ZYNOR_TARGET_AVX2 std::size_t LineEndMasksAvx2(const char* p, std::size_t blocks, std::uint64_t* masks)
{
    const __m256i nul = _mm256_setzero_si256();
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (std::size_t k = 0; k < blocks; ++k, p += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i hitLow = _mm256_or_si256(_mm256_cmpeq_epi8(low, nul),
                                               _mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, lf)));
        const __m256i hitHigh = _mm256_or_si256(
            _mm256_cmpeq_epi8(high, nul), _mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, lf)));
        masks[k] = std::uint64_t(static_cast<unsigned>(_mm256_movemask_epi8(hitLow))) |
                   (std::uint64_t(static_cast<unsigned>(_mm256_movemask_epi8(hitHigh))) << 32);
    }
    return blocks;
}

} // namespace

#endif

void LineEndFinder::Fill()
{
    m_batch = m_batchEnd;
    m_block = 0;
    m_blocks = 0;
    const char* const end = m_text.data() + m_text.size();
    const char* p = m_text.data() + m_batch;
    const std::size_t wholeBlocks = std::min<std::size_t>(kBatchBlocks, static_cast<std::size_t>(end - p) / 64);
#ifdef ZYNOR_X86
    if (CpuHasAvx2()) {
        m_blocks = LineEndMasksAvx2(p, wholeBlocks, m_masks);
    } else {
        for (; m_blocks < wholeBlocks; ++m_blocks)
            m_masks[m_blocks] = LineEndMaskSse2(p + 64 * m_blocks);
    }
    p += 64 * m_blocks;
#endif
    // The rest byte by byte: a last, partial block, or everything elsewhere.
    while (m_blocks < kBatchBlocks && p < end) {
        std::uint64_t bits = 0;
        const std::size_t size = std::min<std::size_t>(64, static_cast<std::size_t>(end - p));
        for (std::size_t k = 0; k < size; ++k) {
            if (IsLineEndOrNul(p[k]))
                bits |= std::uint64_t(1) << k;
        }
        m_masks[m_blocks++] = bits;
        p += 64;
    }
    m_batchEnd = std::min(m_batch + 64 * m_blocks, m_text.size());
}

std::vector<LineSpan> SplitLineSpans(std::string_view text)
{
    // Reserved once, so a million lines neither move nor hold two copies of
    // the list on the way; pages never written are never taken.
    std::vector<LineSpan> spans;
    spans.reserve(ExpectedLines(text));
    AdviseLargePages(spans.data(), spans.capacity() * sizeof(LineSpan));
    ForEachLine(text, [&](std::size_t offset, std::size_t length) { spans.push_back({offset, length}); });
    return spans;
}

LineList ReadLines(std::string_view text)
{
    LineList lines;
    ForEachLine(text, [&](std::size_t offset, std::size_t length) { lines.emplace_back(text.substr(offset, length)); });
    return lines;
}

std::string TextForm(const LineList& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

TextBuffer ReadWholeFileBuffer(const std::string& path, FileKind kind)
{
    TextBuffer contents;
    if (!ReadFileContents(path, kind, contents))
        ThrowCannotOpenFile(path);
    return contents;
}

std::string ReadWholeFile(const std::string& path, FileKind kind)
{
    return std::string(ReadWholeFileBuffer(path, kind).View());
}

} // namespace zynor
