#include "ui/blockprogressbar.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace zynor {

namespace {

constexpr int kFrameWidth = 1;
constexpr int kPadding = 1;
constexpr int kGap = 2;

} // namespace

BlockProgressBar::BlockProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
}

QRect BlockProgressBar::Inside() const
{
    const int inset = kFrameWidth + kPadding;
    return rect().adjusted(inset, inset, -inset, -inset);
}

// Blocks are two thirds as wide as they are high.
int BlockProgressBar::BlockWidth() const
{
    return std::max(2, Inside().height() * 2 / 3);
}

// A block shows as soon as the value reaches into it.
int BlockProgressBar::BlockCount() const
{
    const long long range = static_cast<long long>(maximum()) - minimum();
    const long long done = static_cast<long long>(value()) - minimum();
    if (range <= 0 || done <= 0)
        return 0;
    const long long filled = Inside().width() * std::min(done, range) / range;
    const int step = BlockWidth() + kGap;
    return static_cast<int>((filled + step - 1) / step);
}

void BlockProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, kFrameWidth);
    const QRect inside = Inside();
    painter.setClipRect(inside);
    const QColor color = palette().color(QPalette::Highlight);
    const int width = BlockWidth();
    const int count = BlockCount();
    for (int block = 0; block < count; ++block)
        painter.fillRect(inside.x() + block * (width + kGap), inside.y(), width, inside.height(), color);
}

} // namespace zynor
