#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zynor {

// Finds a phrase in text, the letters a to z compared without regard to case
// and every other byte exactly. Built once per scan and run over the whole
// text buffer of the collection, which is far faster than testing line by line.
class FoldedFinder final {
public:
    explicit FoldedFinder(std::string_view phrase);

    // The position of the first occurrence that starts at from or later and
    // ends at end or earlier, or std::string_view::npos.
    std::size_t Find(std::string_view text, std::size_t from, std::size_t end) const;

    std::size_t Size() const { return m_size; }

private:
    bool MatchesAt(const unsigned char* at) const;
    std::size_t FindScalar(const unsigned char* text, std::size_t from, std::size_t last) const;
    std::size_t FindVector(const unsigned char* text, std::size_t from, std::size_t last) const;

    // A byte b of the text matches byte k of the phrase when
    // (b | m_mask[k]) == m_value[k]: a letter is kept in lower case with the
    // case bit masked away, any other byte must be equal.
    std::string m_mask;
    std::string m_value;
    std::size_t m_size = 0;
    // The two positions of the phrase tested first: its rarest bytes.
    std::size_t m_first = 0;
    std::size_t m_second = 0;
};

} // namespace zynor
