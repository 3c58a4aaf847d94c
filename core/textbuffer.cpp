#include "core/textbuffer.h"

#include "core/system.h"

#include <cstring>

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

} // namespace zynor
