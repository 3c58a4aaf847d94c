#include "ui/resultrows.h"

#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace zynor {

ResultRows::ResultRows(const ResultView& view) : m_model(view.Model())
{
    const int count = m_model != nullptr ? m_model->rowCount() : 0;
    m_selected.assign(static_cast<std::size_t>(count), false);
    if (view.selectionModel() == nullptr)
        return;
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        const int bottom = std::min(range.bottom(), count - 1);
        for (int row = std::max(range.top(), 0); row <= bottom; ++row)
            m_selected[static_cast<std::size_t>(row)] = true;
    }
}

int ResultRows::RowCount() const
{
    return static_cast<int>(m_selected.size());
}

bool ResultRows::IsSelected(int row) const
{
    return m_selected[static_cast<std::size_t>(row)];
}

std::string_view ResultRows::Text(int row) const
{
    return m_model->TextAt(row);
}

} // namespace zynor
