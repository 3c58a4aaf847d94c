#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zynor {

// What the exports need of the result list: its rows, their selected state
// and their texts (Windows-1250 bytes, as they stand after any edit). A text
// stays valid while the list is left alone, which a command that services no
// events can count on.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RowCount() const = 0;
    virtual bool IsSelected(int row) const = 0;
    virtual std::string_view Text(int row) const = 0;
};

// Calls onText(text) for each selected row from the top of the list down,
// whatever order they were selected in. The one walk every export takes.
template <class OnText>
void ForEachSelectedRow(const RowSource& rows, OnText&& onText)
{
    const int count = rows.RowCount();
    for (int row = 0; row < count; ++row) {
        if (rows.IsSelected(row))
            onText(rows.Text(row));
    }
}

// The texts of the selected rows, copied, from the top of the list down.
std::vector<std::string> SelectedRows(const RowSource& rows);

// Whether any row is selected.
bool AnyRowSelected(const RowSource& rows);

} // namespace zynor
