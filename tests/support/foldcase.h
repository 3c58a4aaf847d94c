#pragma once

#include <string>
#include <string_view>

namespace zynor::test {

// The search's case rule spelled out plainly, as the reference the fast
// finder is checked against: the bytes a to z upper-cased, every other byte
// as it is.
inline std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
    }
    return folded;
}

} // namespace zynor::test
