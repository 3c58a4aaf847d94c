#pragma once

#include <QWidget>

#include <functional>

namespace zynor {

// The bar between the preview pane and the result list. While the button is
// held a hatched line follows the pointer; on release the pane above takes the
// new height, at most what leaves 30 pixels for the widget below, and a pane
// that would be 30 pixels high or less closes to 0.
class SplitterBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinSize = 30;

    SplitterBar(QWidget& above, QWidget& below, std::function<void(int)> setAboveHeight, QWidget* parent);

    // The height a drag by dy pixels gives the pane above.
    int HeightAfterDrag(int dy) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget& m_above;
    QWidget& m_below;
    std::function<void(int)> m_setAboveHeight;
    QWidget* m_ghost;
    int m_pressY = 0;
    bool m_dragging = false;
};

} // namespace zynor
