#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace zynor {

// How a TextBuffer gives its bytes back: to the heap, or to the system for a
// file it had mapped.
struct TextBufferRelease {
    bool mapped = false;
    std::size_t bytes = 0;
    int file = -1;
    void operator()(char* data) const;
};

// A block of bytes filled once, such as the text of a whole file. It is not
// cleared when allocated, and a large one asks the system for large pages:
// on a hundred megabytes, touching memory for the first time page by page
// costs more than reading the file into it. It may also hold a file mapped
// by the system (MapFileContents), released with it.
class TextBuffer final {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::size_t capacity);
    // Takes over size bytes of the open file mapped at data.
    static TextBuffer Mapping(char* data, std::size_t size, int file);

    char* Data() { return m_data.get(); }
    const char* Data() const { return m_data.get(); }
    std::size_t Capacity() const { return m_capacity; }
    std::size_t Size() const { return m_size; }
    std::string_view View() const { return {m_data.get(), m_size}; }
    bool IsMapping() const { return m_data.get_deleter().mapped; }
    // The open file a mapping shows.
    int MappedFile() const { return m_data.get_deleter().file; }

    // size must not exceed Capacity().
    void SetSize(std::size_t size) { m_size = size; }
    // More room, the content kept.
    void Grow(std::size_t capacity);

private:
    std::unique_ptr<char[], TextBufferRelease> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

} // namespace zynor
