#include "ui/czekaj.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace zynor {

Tzaczekaj* zaczekaj = nullptr;

Tzaczekaj::Tzaczekaj(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_label(new QLabel(QStringLiteral("Trwa ładowanie danych..."), this)),
      m_image(new QLabel(this)),
      m_bevel(new QFrame(this)),
      m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("zaczekaj"));
    setWindowTitle(QStringLiteral("Proszę czekać:"));
    setFixedSize(186, 63);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->move(48, 16);
    m_label->adjustSize();

    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(8, 8, 32, 32);
    m_image->setPixmap(QIcon(QStringLiteral(":/icons/cabinet.svg")).pixmap(32, 32));

    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_bevel->setGeometry(0, 0, 186, 63);
    m_bevel->lower();

    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(6, 42, 173, 16);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
}

void Tzaczekaj::Open(std::size_t maximum)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    m_bar->setMaximum(static_cast<int>(std::min<std::size_t>(maximum, std::numeric_limits<int>::max())));
    repaint();
}

void Tzaczekaj::ShowPosition()
{
    m_bar->setValue(static_cast<int>(std::min<std::size_t>(m_position, static_cast<std::size_t>(m_bar->maximum()))));
}

} // namespace zynor
