#pragma once

#include <QPlainTextEdit>

namespace zynor {

// A pane of text to read: its text can be selected with the mouse and the
// keyboard but not changed, and it shows no caret, since there is nothing to
// type at. The plain arrow and page keys scroll what is shown, and a frame
// shows when the pane has the focus.
class ReadOnlyPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReadOnlyPane(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
};

} // namespace zynor
