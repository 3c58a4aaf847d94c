#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace zynor {

// A block of bytes filled once, such as the text of a whole file. It is not
// cleared when allocated, and a large one asks the system for large pages:
// on a hundred megabytes, touching memory for the first time page by page
// costs more than reading the file into it.
class TextBuffer final {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::size_t capacity);

    char* Data() { return m_data.get(); }
    const char* Data() const { return m_data.get(); }
    std::size_t Capacity() const { return m_capacity; }
    std::size_t Size() const { return m_size; }
    std::string_view View() const { return {m_data.get(), m_size}; }

    // size must not exceed Capacity().
    void SetSize(std::size_t size) { m_size = size; }
    // More room, the content kept.
    void Grow(std::size_t capacity);

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

} // namespace zynor
