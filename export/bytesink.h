#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace zynor {

// Where a text being built goes, piece by piece: a file being written, a
// buffer measured for it beforehand, a string. A builder that writes into a
// sink never holds the whole text itself.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Append(std::string_view bytes) = 0;
};

// Into a buffer known to hold everything that will be appended.
class BufferSink final : public ByteSink {
public:
    explicit BufferSink(char* out) : m_out(out) {}
    void Append(std::string_view bytes) override
    {
        if (!bytes.empty())
            std::memcpy(m_out, bytes.data(), bytes.size());
        m_out += bytes.size();
    }

private:
    char* m_out;
};

class StringSink final : public ByteSink {
public:
    void Append(std::string_view bytes) override { text += bytes; }
    std::string text;
};

} // namespace zynor
