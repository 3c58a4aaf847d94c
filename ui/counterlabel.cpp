#include "ui/counterlabel.h"

#include <QPainter>
#include <QStyle>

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
}

QString CounterLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void CounterLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

} // namespace zynor
