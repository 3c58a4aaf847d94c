#include "core/scan.h"

#include <cstdint>

namespace zynor {

namespace {

// The draw's generator. Its exact form matters: a given second and collection
// must always give the same rows.
class Generator final {
public:
    explicit Generator(std::uint32_t seed) : m_state(seed) { Next(); }

    std::uint32_t Next()
    {
        m_state = m_state * 22695477u + 1u;
        return (m_state >> 16) & 0x7FFFu;
    }

private:
    std::uint32_t m_state;
};

} // namespace

void LosujDane(const Baza& baza, int n, ResultSink& results, const Clock& clock)
{
    Generator generator(clock.NowSeconds());
    results.Clear();
    // Without a quotation there is nothing to draw, and the closing line must
    // never come up.
    if (baza.Count() < 2)
        return;
    const std::uint64_t quotations = baza.Count() - 1;
    for (int k = 0; k < n; ++k) {
        std::uint64_t index = 0;
        if (quotations <= 32768) {
            index = generator.Next() % quotations;
        } else {
            // One value reaches only 32,768 quotations; two reach them all.
            const std::uint64_t first = generator.Next();
            const std::uint64_t second = generator.Next();
            index = ((first << 15) | second) % quotations;
        }
        results.AppendLine(static_cast<std::size_t>(index), kQuotationIcon);
    }
}

} // namespace zynor
