#include "ui/counterlabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <QStyle>

#include <algorithm>

namespace zynor {

CounterLabel::CounterLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Licznik cytatów"));
}

void CounterLabel::SetCounterText(const QString& text)
{
    setText(text);
    setAccessibleDescription(text);
    setToolTip(text);
    Fit();
}

void CounterLabel::Place(const QRect& designed, int widestRight)
{
    m_designed = designed;
    m_widestRight = widestRight;
    Fit();
}

void CounterLabel::Fit()
{
    const QMargins margins = contentsMargins();
    const int needed = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + margins.left() + margins.right()
                       + 2 * margin() + 1;
    const int widest = std::max(m_designed.width(), m_widestRight - m_designed.left());
    QRect place = m_designed;
    place.setWidth(std::clamp(needed, m_designed.width(), widest));
    setGeometry(place);
}

QString CounterLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void CounterLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

} // namespace zynor
