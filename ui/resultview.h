#pragma once

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTableView>

#include <string>

namespace zynor {

class MatchMarks;
class ResultModel;
class RowDelegate;

// The result list: one column headed by the model, grid lines, uniform rows,
// several rows selectable, a hand pointer and the hovered row underlined.
// A table view keeps only its row heights per row, so a million rows lay out
// at once.
//
// A click selects just the row clicked, whatever was selected before. The
// edit box opens with F2, or with the rename gesture: a second, slow click on
// the text of the focused row while it is the only row selected. The menu
// key and Shift+F10 ask for the list's menu at the current row.
class ResultView final : public QTableView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    void SetResultModel(ResultModel* model);
    ResultModel* Model() const { return m_model; }

    // Marks the matches of marks in the rows (marks outlives the view), or,
    // with null, nothing. Tell it with MarksChanged when marks change.
    void SetMarks(const MatchMarks* marks);
    void MarksChanged() { viewport()->update(); }

    // The topmost selected row, whatever order the rows were selected in; -1
    // when none is selected.
    int FirstSelectedRow() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateRowHeight();
    // Whether row is the focused row and the only one selected.
    bool IsOnlySelectedFocusedRow(const QModelIndex& index) const;
    // Whether point lies on the text the row shows, not on its icon or the
    // empty space after the text.
    bool IsOnText(const QModelIndex& index, const QPoint& point) const;
    void CancelPendingEdit();

    ResultModel* m_model = nullptr;
    RowDelegate* m_delegate = nullptr;
    // The row a slow second click is about to edit; the wait tells it from
    // the second click of a double click.
    QPersistentModelIndex m_editPending;
    QPersistentModelIndex m_pressedToEdit;
    QBasicTimer m_editTimer;
    // The focus came with a mouse press that the list has yet to handle.
    bool m_focusedByPress = false;
};

} // namespace zynor
