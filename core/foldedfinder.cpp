#include "core/foldedfinder.h"

#include "core/system.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

// How often a text byte matches a folded phrase byte: the byte itself with
// its capital, and the letters with diacritics that fold to it.
int FoldedFrequency(unsigned char folded, const FoldTable& fold)
{
    int frequency = Frequency(folded);
    for (int b = 0x80; b < 256; ++b) {
        if (fold[b] == folded && b != folded)
            frequency += Frequency(static_cast<unsigned char>(b));
    }
    return frequency;
}

} // namespace

FoldedFinder::FoldedFinder(std::string_view phrase, SearchRule rule) : m_fold(FoldTableFor(rule))
{
    for (const char c : phrase)
        m_folded.push_back(static_cast<char>(m_fold[static_cast<unsigned char>(c)]));
    const std::size_t size = m_folded.size();
    std::vector<int> frequency(size);
    for (std::size_t k = 0; k < size; ++k) {
        frequency[k] = FoldedFrequency(static_cast<unsigned char>(m_folded[k]), m_fold);
        // The bytes taken as independent: the chance of the phrase at a
        // position is the product of its bytes' chances.
        m_rarity -= std::log(std::min(frequency[k], 1000) / 1000.0);
    }
    for (std::size_t k = 1; k < size; ++k) {
        if (frequency[k] < frequency[m_first])
            m_first = k;
    }
    // The second test position is the rarest one holding another byte; a
    // phrase of one repeated byte still gets a second position.
    m_second = m_first;
    int best = 1 << 30;
    for (std::size_t k = 0; k < size; ++k) {
        if (k == m_first)
            continue;
        int score = frequency[k] * 2;
        if (m_folded[k] == m_folded[m_first])
            score += 1 << 20;
        if (score < best) {
            best = score;
            m_second = k;
        }
    }
    if (size > 0) {
        m_firstSet = MakeByteSet(static_cast<unsigned char>(m_folded[m_first]));
        m_secondSet = MakeByteSet(static_cast<unsigned char>(m_folded[m_second]));
    }
}

FoldedFinder::ByteSet FoldedFinder::MakeByteSet(unsigned char folded) const
{
    ByteSet set;
    for (int b = 0; b < 256; ++b) {
        if (m_fold[b] != folded)
            continue;
        set.members.push_back(static_cast<unsigned char>(b));
        const int low = b & 0x0F;
        const int high = b >> 4;
        auto& rows = high < 8 ? set.lowRows : set.highRows;
        rows[low] = static_cast<unsigned char>(rows[low] | (1 << (high & 7)));
    }
    const unsigned char first = set.members.front();
    const unsigned char last = set.members.back();
    const unsigned char differ = first ^ last;
    set.pair = set.members.size() <= 2 && (differ & (differ - 1)) == 0;
    set.mask = differ;
    set.value = last | differ;
    return set;
}

bool FoldedFinder::MatchesAt(const unsigned char* at) const
{
    const auto* folded = reinterpret_cast<const unsigned char*>(m_folded.data());
    for (std::size_t k = 0; k < m_folded.size(); ++k) {
        if (m_fold[at[k]] != folded[k])
            return false;
    }
    return true;
}

std::size_t FoldedFinder::FindScalar(const unsigned char* text, std::size_t from, std::size_t last) const
{
    const unsigned char firstValue = static_cast<unsigned char>(m_folded[m_first]);
    for (std::size_t i = from; i <= last; ++i) {
        if (m_fold[text[i + m_first]] == firstValue && MatchesAt(text + i))
            return i;
    }
    return std::string_view::npos;
}

#ifdef ZYNOR_X86

namespace {

// Both loops test the two rarest bytes of the phrase at 16 or 32 starting
// positions at once and check the whole phrase only where both agree. A test
// gives 0xFF in the lanes whose byte the phrase byte accepts.

// What a test needs of a byte set, without the finder's own types.
struct ProbeBytes {
    unsigned char mask, value;
    const unsigned char* members;
    std::size_t count;
    const unsigned char* lowRows;
    const unsigned char* highRows;
};

struct PairSse2 {
    __m128i mask, value;
    explicit PairSse2(const ProbeBytes& p)
        : mask(_mm_set1_epi8(static_cast<char>(p.mask))), value(_mm_set1_epi8(static_cast<char>(p.value)))
    {
    }
    __m128i operator()(__m128i bytes) const { return _mm_cmpeq_epi8(_mm_or_si128(bytes, mask), value); }
};

// Without SSSE3's byte shuffle, a larger set is tested member by member.
struct MembersSse2 {
    const unsigned char* members;
    std::size_t count;
    explicit MembersSse2(const ProbeBytes& p) : members(p.members), count(p.count) {}
    __m128i operator()(__m128i bytes) const
    {
        __m128i hit = _mm_setzero_si128();
        for (std::size_t m = 0; m < count; ++m)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(members[m]))));
        return hit;
    }
};

struct PairAvx2 {
    __m256i mask, value;
    ZYNOR_TARGET_AVX2 explicit PairAvx2(const ProbeBytes& p)
        : mask(_mm256_set1_epi8(static_cast<char>(p.mask))), value(_mm256_set1_epi8(static_cast<char>(p.value)))
    {
    }
    ZYNOR_TARGET_AVX2 __m256i operator()(__m256i bytes) const
    {
        return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, mask), value);
    }
};

// The low half of a byte picks its row of bits, the high half the bit in
// it; the byte's top bit chooses between the rows of the two halves of the
// code page.
struct RowsAvx2 {
    __m256i lowRows, highRows, bitOfHigh, nibble;
    ZYNOR_TARGET_AVX2 explicit RowsAvx2(const ProbeBytes& p)
        : lowRows(_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p.lowRows)))),
          highRows(_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p.highRows)))),
          bitOfHigh(_mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32,
                                     64, -128, 1, 2, 4, 8, 16, 32, 64, -128)),
          nibble(_mm256_set1_epi8(0x0F))
    {
    }
    ZYNOR_TARGET_AVX2 __m256i operator()(__m256i bytes) const
    {
        const __m256i low = _mm256_and_si256(bytes, nibble);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
        const __m256i rows = _mm256_blendv_epi8(_mm256_shuffle_epi8(lowRows, low),
                                                _mm256_shuffle_epi8(highRows, low), bytes);
        const __m256i bit = _mm256_shuffle_epi8(bitOfHigh, high);
        return _mm256_cmpeq_epi8(_mm256_and_si256(rows, bit), bit);
    }
};

// The block loop of both widths: probe(i) gives a bit for each of the Width
// positions from i on where the two tested bytes agree, lowest position in
// bit 0, and check accepts a hit or not. Returns where it stopped: at a hit
// that check accepted, or where the whole blocks end. Always inlined: only
// inside the AVX2 loop can the AVX2 probe be inlined in its turn.
template <std::size_t Width, class Probe, class Check>
[[gnu::always_inline]] inline std::size_t FindInBlocks(const Probe& probe, std::size_t from, std::size_t last,
                                                      Check& check)
{
    std::size_t i = from;
    for (; i + (Width - 1) <= last; i += Width) {
        for (unsigned bits = probe(i); bits != 0; bits &= bits - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
            if (check(at))
                return at;
        }
    }
    return i;
}

template <class Test1, class Test2, class Check>
std::size_t FindSse2(const unsigned char* text, std::size_t first, std::size_t second, const ProbeBytes& p1,
                     const ProbeBytes& p2, std::size_t from, std::size_t last, Check& check)
{
    const Test1 test1(p1);
    const Test2 test2(p2);
    const auto probe = [&](std::size_t i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + second));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(test1(a), test2(b))));
    };
    return FindInBlocks<16>(probe, from, last, check);
}

template <class Test1, class Test2, class Check>
ZYNOR_TARGET_AVX2 std::size_t FindAvx2(const unsigned char* text, std::size_t first, std::size_t second,
                                       const ProbeBytes& p1, const ProbeBytes& p2, std::size_t from,
                                       std::size_t last, Check& check)
{
    const Test1 test1(p1);
    const Test2 test2(p2);
    const auto probe = [&](std::size_t i) ZYNOR_TARGET_AVX2 {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + first));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + second));
        return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(test1(a), test2(b))));
    };
    return FindInBlocks<32>(probe, from, last, check);
}

} // namespace

std::size_t FoldedFinder::FindVector(const unsigned char* text, std::size_t from, std::size_t last) const
{
    const auto bytes = [](const ByteSet& set) {
        return ProbeBytes{set.mask,          set.value,           set.members.data(),
                          set.members.size(), set.lowRows.data(), set.highRows.data()};
    };
    const ProbeBytes p1 = bytes(m_firstSet);
    const ProbeBytes p2 = bytes(m_secondSet);
    std::size_t found = std::string_view::npos;
    auto check = [&](std::size_t at) {
        if (!MatchesAt(text + at))
            return false;
        found = at;
        return true;
    };
    // The letters a to z make pairs only; without Polish letters a vowel or
    // a letter such as l or z accepts up to a dozen bytes.
    const bool pair1 = m_firstSet.pair;
    const bool pair2 = m_secondSet.pair;
    std::size_t next = 0;
    if (CpuHasAvx2()) {
        if (pair1 && pair2)
            next = FindAvx2<PairAvx2, PairAvx2>(text, m_first, m_second, p1, p2, from, last, check);
        else if (pair1)
            next = FindAvx2<PairAvx2, RowsAvx2>(text, m_first, m_second, p1, p2, from, last, check);
        else if (pair2)
            next = FindAvx2<RowsAvx2, PairAvx2>(text, m_first, m_second, p1, p2, from, last, check);
        else
            next = FindAvx2<RowsAvx2, RowsAvx2>(text, m_first, m_second, p1, p2, from, last, check);
    } else {
        if (pair1 && pair2)
            next = FindSse2<PairSse2, PairSse2>(text, m_first, m_second, p1, p2, from, last, check);
        else if (pair1)
            next = FindSse2<PairSse2, MembersSse2>(text, m_first, m_second, p1, p2, from, last, check);
        else if (pair2)
            next = FindSse2<MembersSse2, PairSse2>(text, m_first, m_second, p1, p2, from, last, check);
        else
            next = FindSse2<MembersSse2, MembersSse2>(text, m_first, m_second, p1, p2, from, last, check);
    }
    // found tells a hit from the end of the blocks; the rest is left to the
    // scalar loop.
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
    const std::size_t size = m_folded.size();
    if (end > text.size())
        end = text.size();
    if (size == 0)
        return from <= end ? from : std::string_view::npos;
    if (from > end || end - from < size)
        return std::string_view::npos;
    // last is the last position where the phrase still fits before end.
    const std::size_t last = end - size;
    return FindVector(reinterpret_cast<const unsigned char*>(text.data()), from, last);
}

} // namespace zynor
