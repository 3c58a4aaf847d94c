#pragma once

#include "core/scan.h"

#include <string>

namespace zynor {

// Appends one row at the end of the list; the row is not selected and the list
// does not scroll to it. Icon 0 marks a quotation, 1 the welcome row.
void AddResultRow(std::string text, ResultSink& list, int icon);

} // namespace zynor
