#include "export/selectedrows.h"

namespace zynor {

std::vector<std::string> SelectedRows(const RowSource& rows)
{
    std::vector<std::string> texts;
    ForEachSelectedRow(rows, [&texts](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

} // namespace zynor
