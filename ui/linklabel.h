#pragma once

#include <QLabel>

namespace zynor {

// A label that opens something: a click, or Enter or Space while it has the
// focus, activates it. Tab reaches it, a frame shows the focus, and a screen
// reader meets it as a link it can press.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void Activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zynor
