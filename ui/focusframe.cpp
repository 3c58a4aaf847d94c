#include "ui/focusframe.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>

namespace zynor {

namespace {

constexpr int kFrameWidth = 2;

} // namespace

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    painter.save();
    QPen pen(palette.color(QPalette::Active, QPalette::Highlight), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the rectangle moves in by half its width.
    painter.drawRect(QRectF(rect).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0,
                                           -kFrameWidth / 2.0));
    painter.restore();
}

} // namespace zynor
