#pragma once

#include <QStyledItemDelegate>

namespace zynor {

class MatchMarks;

// Paints a row of the result list: the row under the pointer underlined, as
// the list's hot tracking does, and the matches of the search that filled
// the list in bold. Only rows on the screen are painted, so the marks cost
// nothing for the rest of a million. A row too long for the list ends with
// "…", and the pointer resting on it shows the whole quotation (up to
// kToolTipLength characters) as a tooltip.
class RowDelegate final : public QStyledItemDelegate {
public:
    static constexpr qsizetype kToolTipLength = 600;

    using QStyledItemDelegate::QStyledItemDelegate;

    // marks outlives the delegate; null marks nothing.
    void SetMarks(const MatchMarks* marks) { m_marks = marks; }

    // Where the row's text is drawn, as wide as the text itself.
    QRect TextRect(QStyleOptionViewItem option, const QModelIndex& index, const QWidget* view) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The tooltip of a row cut short in the list; empty for a row shown whole.
    QString ToolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const MatchMarks* m_marks = nullptr;
};

} // namespace zynor
