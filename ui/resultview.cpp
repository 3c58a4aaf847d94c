#include "ui/resultview.h"

#include "ui/resultmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace zynor {

namespace {

// Underlines the row under the pointer, as the list's hot tracking does.
class HotTrackDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_MouseOver)
            option->font.setUnderline(true);
    }
};

} // namespace

ResultView::ResultView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new HotTrackDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(16, 16));
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The rows stay selected without the focus, but the highlight is hidden.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
    setPalette(pal);

    UpdateRowHeight();
}

void ResultView::SetResultModel(ResultModel* model)
{
    m_model = model;
    setModel(model);
}

int ResultView::FirstSelectedRow() const
{
    int first = -1;
    if (selectionModel()) {
        for (const QItemSelectionRange& range : selectionModel()->selection()) {
            if (first < 0 || range.top() < first)
                first = range.top();
        }
    }
    return first;
}

void ResultView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

void ResultView::UpdateRowHeight()
{
    const int height = std::max(fontMetrics().height(), 16) + 3;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

} // namespace zynor
