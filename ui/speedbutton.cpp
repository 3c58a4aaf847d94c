#include "ui/speedbutton.h"

#include "ui/focusframe.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>

namespace zynor {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SpeedButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), palette());
    }
}

void SpeedButton::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& caption, const char* icon,
                             int iconSize, const QRect& placement, const QString& description)
{
    auto* button = new SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(placement);
    button->setIcon(QIcon(QStringLiteral(":/icons/") + QLatin1String(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setAccessibleDescription(description);
    return button;
}

} // namespace zynor
