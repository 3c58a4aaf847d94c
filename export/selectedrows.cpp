#include "export/selectedrows.h"

namespace zynor {

std::vector<std::string> SelectedRows(const RowSource& rows)
{
    std::vector<std::string> texts;
    const int count = rows.RowCount();
    for (int row = 0; row < count; ++row) {
        if (rows.IsSelected(row))
            texts.push_back(rows.Text(row));
    }
    return texts;
}

} // namespace zynor
