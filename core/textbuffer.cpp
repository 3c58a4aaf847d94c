#include "core/textbuffer.h"

#include "core/system.h"

#include <cstring>

namespace zynor {

TextBuffer::TextBuffer(std::size_t capacity)
    : m_data(new char[capacity > 0 ? capacity : 1]), m_capacity(capacity)
{
    AdviseLargePages(m_data.get(), m_capacity);
}

TextBuffer TextBuffer::Mapping(char* data, std::size_t size, int file)
{
    TextBuffer mapping;
    mapping.m_data = std::unique_ptr<char[], TextBufferRelease>(data, TextBufferRelease{true, size, file});
    mapping.m_capacity = size;
    mapping.m_size = size;
    return mapping;
}

void TextBufferRelease::operator()(char* data) const
{
    if (mapped)
        UnmapFileContents(data, bytes, file);
    else
        delete[] data;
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
