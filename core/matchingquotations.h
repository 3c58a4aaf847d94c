#pragma once

#include "core/foldtable.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace zynor {

// Calls onLine(offset, length) for every quotation of a quote file's text
// that contains phrase, compared by rule, in file order; an empty phrase is
// in every quotation. The text is read by the quote file's rule: it ends at
// its first NUL, and its last line closes the file and is never a quotation.
//
// For a tool that searches a large file once: one pass over the text and no
// table of lines. The finder runs over the whole text, the text's first NUL
// is looked for only up to each match, and a line's ends only around it.
void ForEachMatchingQuotation(std::string_view text, std::string_view phrase, SearchRule rule,
                              const std::function<void(std::size_t offset, std::size_t length)>& onLine);

} // namespace zynor
