#include "ui/readonlypane.h"

#include "ui/focusframe.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace zynor {

ReadOnlyPane::ReadOnlyPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selecting by keyboard needs the cursor; a width of 0 keeps it unseen.
    setCursorWidth(0);
}

void ReadOnlyPane::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(viewport());
        DrawFocusFrame(painter, viewport()->rect(), palette());
    }
}

// An unseen cursor moving line by line would scroll the text only once it
// left the pane, so the plain keys scroll at once, and the cursor goes to the
// top of what is shown, where Shift with an arrow then starts a selection.
void ReadOnlyPane::keyPressEvent(QKeyEvent* event)
{
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = QAbstractSlider::SliderPageStepAdd;
            break;
        default:
            break;
        }
    }
    if (action == QAbstractSlider::SliderNoAction) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    verticalScrollBar()->triggerAction(action);
    setTextCursor(cursorForPosition(QPoint(0, 0)));
    event->accept();
}

void ReadOnlyPane::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void ReadOnlyPane::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

// Scrolling moves the pixels shown, the frame with them; it is drawn anew.
void ReadOnlyPane::scrollContentsBy(int dx, int dy)
{
    QPlainTextEdit::scrollContentsBy(dx, dy);
    if (hasFocus())
        viewport()->update();
}

} // namespace zynor
