#pragma once

#include <string>
#include <vector>

namespace zynor {

// What the exports need of the result list: its rows, their selected state
// and their texts (Windows-1250 bytes, as they stand after any edit).
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RowCount() const = 0;
    virtual bool IsSelected(int row) const = 0;
    virtual std::string Text(int row) const = 0;
};

// The texts of the selected rows from the top of the list down, whatever
// order they were selected in.
std::vector<std::string> SelectedRows(const RowSource& rows);

} // namespace zynor
