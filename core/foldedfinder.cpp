#include "core/foldedfinder.h"

#include "core/system.h"

#include <bit>

namespace zynor {

namespace {

bool IsLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

// How often a byte turns up in Polish text, in thousandths, both letter cases
// together; bytes not listed are rare. The rarest bytes of a phrase make the
// fewest false starts.
int Frequency(unsigned char b)
{
    switch (b | (IsLetter(b) ? 0x20 : 0)) {
    case ' ': return 150;
    case 'a': return 89; case 'i': return 82; case 'o': return 78; case 'e': return 77;
    case 'z': return 56; case 'n': return 55; case 'r': return 47; case 'w': return 46;
    case 's': return 43; case 't': return 40; case 'c': return 40; case 'y': return 38;
    case 'k': return 35; case 'd': return 33; case 'p': return 31; case 'm': return 28;
    case 'u': return 25; case 'j': return 23; case 'l': return 21; case 'b': return 15;
    case 'g': return 14; case 'h': return 11; case 'f': return 3; case 'v': return 1;
    case 'x': return 1; case 'q': return 1;
    case ',': return 15; case '.': return 10; case '-': return 3;
    case 0xB3: return 18; // ł
    case 0xEA: return 11; // ę
    case 0xB9: return 10; // ą
    case 0xF3: return 9;  // ó
    case 0xBF: return 8;  // ż
    case 0x9C: return 7;  // ś
    case 0xE6: return 4;  // ć
    default: return 2;
    }
}

} // namespace

FoldedFinder::FoldedFinder(std::string_view phrase) : m_size(phrase.size())
{
    for (const char c : phrase) {
        const auto b = static_cast<unsigned char>(c);
        const unsigned char mask = IsLetter(b) ? 0x20 : 0;
        m_mask.push_back(static_cast<char>(mask));
        m_value.push_back(static_cast<char>(b | mask));
    }
    for (std::size_t k = 1; k < m_size; ++k) {
        if (Frequency(static_cast<unsigned char>(m_value[k])) < Frequency(static_cast<unsigned char>(m_value[m_first])))
            m_first = k;
    }
    // The second test position is the rarest one holding another byte; a
    // phrase of one repeated byte still gets a second position.
    m_second = m_first;
    int best = 1 << 30;
    for (std::size_t k = 0; k < m_size; ++k) {
        if (k == m_first)
            continue;
        int score = Frequency(static_cast<unsigned char>(m_value[k])) * 2;
        if (m_value[k] == m_value[m_first])
            score += 1 << 20;
        if (score < best) {
            best = score;
            m_second = k;
        }
    }
}

bool FoldedFinder::MatchesAt(const unsigned char* at) const
{
    const auto* mask = reinterpret_cast<const unsigned char*>(m_mask.data());
    const auto* value = reinterpret_cast<const unsigned char*>(m_value.data());
    for (std::size_t k = 0; k < m_size; ++k) {
        if ((at[k] | mask[k]) != value[k])
            return false;
    }
    return true;
}

std::size_t FoldedFinder::FindScalar(const unsigned char* text, std::size_t from, std::size_t last) const
{
    const unsigned char firstMask = static_cast<unsigned char>(m_mask[m_first]);
    const unsigned char firstValue = static_cast<unsigned char>(m_value[m_first]);
    for (std::size_t i = from; i <= last; ++i) {
        if ((text[i + m_first] | firstMask) == firstValue && MatchesAt(text + i))
            return i;
    }
    return std::string_view::npos;
}

#ifdef ZYNOR_X86

namespace {

// Both loops compare the two rarest bytes of the phrase at 16 or 32 starting
// positions at once and check the whole phrase only where both agree.

struct Probe {
    const unsigned char* text;
    std::size_t first;
    std::size_t second;
    unsigned char firstMask, firstValue, secondMask, secondValue;
};

template <class Check>
std::size_t FindSse2(const Probe& p, std::size_t from, std::size_t last, Check&& check)
{
    const __m128i mask1 = _mm_set1_epi8(static_cast<char>(p.firstMask));
    const __m128i value1 = _mm_set1_epi8(static_cast<char>(p.firstValue));
    const __m128i mask2 = _mm_set1_epi8(static_cast<char>(p.secondMask));
    const __m128i value2 = _mm_set1_epi8(static_cast<char>(p.secondValue));
    std::size_t i = from;
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.text + i + p.first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.text + i + p.second));
        const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, mask1), value1),
                                          _mm_cmpeq_epi8(_mm_or_si128(b, mask2), value2));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        while (bits != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
            if (check(at))
                return at;
            bits &= bits - 1;
        }
    }
    return i;
}

template <class Check>
ZYNOR_TARGET_AVX2 std::size_t FindAvx2(const Probe& p, std::size_t from, std::size_t last, Check&& check)
{
    const __m256i mask1 = _mm256_set1_epi8(static_cast<char>(p.firstMask));
    const __m256i value1 = _mm256_set1_epi8(static_cast<char>(p.firstValue));
    const __m256i mask2 = _mm256_set1_epi8(static_cast<char>(p.secondMask));
    const __m256i value2 = _mm256_set1_epi8(static_cast<char>(p.secondValue));
    std::size_t i = from;
    for (; i + 31 <= last; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.text + i + p.first));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.text + i + p.second));
        const __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, mask1), value1),
                                             _mm256_cmpeq_epi8(_mm256_or_si256(b, mask2), value2));
        unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(hit));
        while (bits != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
            if (check(at))
                return at;
            bits &= bits - 1;
        }
    }
    return i;
}

} // namespace

std::size_t FoldedFinder::FindVector(const unsigned char* text, std::size_t from, std::size_t last) const
{
    const Probe probe{text, m_first, m_second,
                      static_cast<unsigned char>(m_mask[m_first]), static_cast<unsigned char>(m_value[m_first]),
                      static_cast<unsigned char>(m_mask[m_second]), static_cast<unsigned char>(m_value[m_second])};
    std::size_t found = std::string_view::npos;
    auto check = [&](std::size_t at) {
        if (!MatchesAt(text + at))
            return false;
        found = at;
        return true;
    };
    // Each loop returns where it stopped; found tells a hit from the end of
    // the blocks, and the rest is left to the scalar loop.
    std::size_t next = CpuHasAvx2() ? FindAvx2(probe, from, last, check) : FindSse2(probe, from, last, check);
    if (found != std::string_view::npos)
        return found;
    return next <= last ? FindScalar(text, next, last) : std::string_view::npos;
}

#else

std::size_t FoldedFinder::FindVector(const unsigned char* text, std::size_t from, std::size_t last) const
{
    return FindScalar(text, from, last);
}

#endif

std::size_t FoldedFinder::Find(std::string_view text, std::size_t from, std::size_t end) const
{
    if (end > text.size())
        end = text.size();
    if (m_size == 0)
        return from <= end ? from : std::string_view::npos;
    if (from > end || end - from < m_size)
        return std::string_view::npos;
    // last is the last position where the phrase still fits before end.
    const std::size_t last = end - m_size;
    return FindVector(reinterpret_cast<const unsigned char*>(text.data()), from, last);
}

} // namespace zynor
