#include "export/selectedrows.h"

namespace zynor {

std::vector<std::string> SelectedRows(const RowSource& rows)
{
    std::vector<std::string> texts;
    ForEachSelectedRow(rows, [&texts](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

bool AnyRowSelected(const RowSource& rows)
{
    const int count = rows.RowCount();
    for (int row = 0; row < count; ++row) {
        if (rows.IsSelected(row))
            return true;
    }
    return false;
}

} // namespace zynor
