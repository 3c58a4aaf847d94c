#pragma once

#include "export/selectedrows.h"

#include <vector>

namespace zynor {

class ResultModel;
class ResultView;

// The result list as the exports read it at one moment: the rows shown, their
// selected state and their texts as they stand after any edit.
class ResultRows final : public RowSource {
public:
    explicit ResultRows(const ResultView& view);
    int RowCount() const override;
    bool IsSelected(int row) const override;
    std::string_view Text(int row) const override;

private:
    const ResultModel* m_model;
    // Taken from the selection's ranges at once: asking the selection model
    // row by row costs a walk over every range for each of a million rows.
    std::vector<bool> m_selected;
};

} // namespace zynor
