#include "ui/splitterbar.h"

#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace zynor {

SplitterBar::SplitterBar(QWidget& above, QWidget& below, std::function<void(int)> setAboveHeight, QWidget* parent)
    : QWidget(parent), m_above(above), m_below(below), m_setAboveHeight(std::move(setAboveHeight)),
      m_ghost(new QWidget(parent))
{
    setCursor(Qt::SizeVerCursor);
    QPalette hatch;
    hatch.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense4Pattern));
    m_ghost->setPalette(hatch);
    m_ghost->setAutoFillBackground(true);
    m_ghost->hide();
}

int SplitterBar::HeightAfterDrag(int dy) const
{
    const int maximum = m_above.height() + m_below.height() - kMinSize;
    const int height = std::min(m_above.height() + dy, maximum);
    return height <= kMinSize ? 0 : height;
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressY = event->globalPosition().toPoint().y();
    m_ghost->setGeometry(geometry());
    m_ghost->raise();
    m_ghost->show();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int dy = event->globalPosition().toPoint().y() - m_pressY;
    m_ghost->move(x(), m_above.y() + HeightAfterDrag(dy));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_ghost->hide();
    m_setAboveHeight(HeightAfterDrag(event->globalPosition().toPoint().y() - m_pressY));
}

} // namespace zynor
