#include "ui/resultview.h"

#include "ui/focusframe.h"
#include "ui/resultmodel.h"
#include "ui/rowdelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace zynor {

ResultView::ResultView(QWidget* parent) : QTableView(parent)
{
    m_delegate = new RowDelegate(this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The slow second click is handled below: the view's own trigger for it
    // takes a click on any selected row and keeps the other rows selected.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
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

    setAccessibleName(QStringLiteral("Wyniki wyszukiwania"));
    setAccessibleDescription(QStringLiteral(
        "Znalezione cytaty, po jednym w wierszu. Zaznaczone cytaty można skopiować (Ctrl+C), zapisać "
        "do pliku HTML (Ctrl+S) lub wydrukować (Ctrl+P); F2 pozwala poprawić tekst wiersza."));

    UpdateRowHeight();
}

void ResultView::SetResultModel(ResultModel* model)
{
    m_model = model;
    setModel(model);
}

void ResultView::SetMarks(const MatchMarks* marks)
{
    m_delegate->SetMarks(marks);
    viewport()->update();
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

void ResultView::mousePressEvent(QMouseEvent* event)
{
    CancelPendingEdit();
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // What was selected and focused is known before the press changes it;
    // the focus itself came with this press when the list lacked it.
    const bool hadFocus = !m_focusedByPress;
    m_focusedByPress = false;
    const bool secondClick = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
                             && hadFocus && index.isValid() && IsOnlySelectedFocusedRow(index) && IsOnText(index, point);
    m_pressedToEdit = secondClick ? QPersistentModelIndex(index) : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
}

void ResultView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_pressedToEdit.isValid() && index == m_pressedToEdit && IsOnlySelectedFocusedRow(index)) {
        m_editPending = m_pressedToEdit;
        m_editTimer.start(QApplication::doubleClickInterval(), this);
    }
    m_pressedToEdit = QPersistentModelIndex();
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CancelPendingEdit();
    QTableView::mouseDoubleClickEvent(event);
}

void ResultView::keyPressEvent(QKeyEvent* event)
{
    CancelPendingEdit();
    // Shift+F10 opens the menu as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::NoModifier);
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    // The first arrow key in a list that nothing is selected in selects its
    // first row, not the one after the row the focus came to.
    const bool arrow = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && event->modifiers() == Qt::NoModifier;
    if (arrow && model() != nullptr && model()->rowCount() > 0 && FirstSelectedRow() < 0
        && currentIndex().row() <= 0) {
        setCurrentIndex(model()->index(0, 0));
        return;
    }
    QTableView::keyPressEvent(event);
}

// A menu asked for from the keyboard opens at the current row, or at the top
// of the list without one, inside what is shown.
bool ResultView::event(QEvent* event)
{
    if (event->type() != QEvent::ContextMenu
        || static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
        return QTableView::event(event);
    const QRect row = visualRect(currentIndex());
    const QPoint point = row.isValid() ? QPoint(row.left() + row.height(), row.bottom()) : QPoint(0, 0);
    const QRect shown = viewport()->rect();
    emit customContextMenuRequested(QPoint(std::clamp(point.x(), 0, std::max(0, shown.right())),
                                           std::clamp(point.y(), 0, std::max(0, shown.bottom()))));
    event->accept();
    return true;
}

void ResultView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_editTimer.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    const QPersistentModelIndex index = m_editPending;
    CancelPendingEdit();
    if (index.isValid() && state() == NoState && hasFocus() && IsOnlySelectedFocusedRow(index))
        edit(index);
}

void ResultView::CancelPendingEdit()
{
    m_editTimer.stop();
    m_editPending = QPersistentModelIndex();
    m_pressedToEdit = QPersistentModelIndex();
}

bool ResultView::IsOnlySelectedFocusedRow(const QModelIndex& index) const
{
    if (index.row() != currentIndex().row() || !selectionModel())
        return false;
    const QItemSelection selection = selectionModel()->selection();
    return selection.size() == 1 && selection.first().top() == index.row()
           && selection.first().bottom() == index.row();
}

bool ResultView::IsOnText(const QModelIndex& index, const QPoint& point) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return m_delegate->TextRect(option, index, this).contains(point);
}

void ResultView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(viewport());
        DrawFocusFrame(painter, viewport()->rect(), palette());
    }
}

void ResultView::focusInEvent(QFocusEvent* event)
{
    m_focusedByPress = event->reason() == Qt::MouseFocusReason;
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ResultView::focusOutEvent(QFocusEvent* event)
{
    CancelPendingEdit();
    m_focusedByPress = false;
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// Scrolling moves the pixels shown, the focus frame with them; it is drawn anew.
void ResultView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (hasFocus())
        viewport()->update();
}

void ResultView::UpdateRowHeight()
{
    const int height = std::max(fontMetrics().height(), 16) + 3;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

} // namespace zynor
