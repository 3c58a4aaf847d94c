#include "core/textbuffer.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zynor {

TextBuffer::TextBuffer(std::size_t capacity)
    : m_data(std::make_unique_for_overwrite<char[]>(capacity > 0 ? capacity : 1)), m_capacity(capacity)
{
    AdviseLargePages(m_data.get(), m_capacity);
}

void TextBuffer::Grow(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    TextBuffer bigger(capacity);
    if (m_size > 0)
        std::memcpy(bigger.Data(), m_data.get(), m_size);
    bigger.SetSize(m_size);
    *this = std::move(bigger);
}

void AdviseLargePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    // Only a hint: where large pages are off or unavailable, small ones serve.
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace zynor
