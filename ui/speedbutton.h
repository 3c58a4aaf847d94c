#pragma once

#include <QToolButton>

namespace zynor {

// A flat button with a glyph and a hand pointer. Tab reaches it, a click
// does not take the focus from where the user types, and while it has the
// focus it draws a frame; Space or Enter presses it.
class SpeedButton final : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zynor
