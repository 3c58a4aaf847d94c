#pragma once

#include <QRect>
#include <QString>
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

// A speed button of a window, placed where designed: name is its component
// name, icon a picture under :/icons/ drawn iconSize pixels square. A caption,
// when given, stands beside the icon and names the button for a screen
// reader; description tells what the button does.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& caption, const char* icon,
                             int iconSize, const QRect& placement, const QString& description);

} // namespace zynor
