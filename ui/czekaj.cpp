#include "ui/czekaj.h"

#include "ui/blockprogressbar.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace zynor {

namespace {

constexpr QSize kDesignedSize(186, 63);
constexpr QPoint kLabelPlace(48, 16);
constexpr int kBarLeft = 6;
constexpr int kBarTop = 42;
constexpr int kBarHeight = 16;
// What the design leaves right of the bar and below it.
constexpr int kRightMargin = kDesignedSize.width() - kBarLeft - 173;
constexpr int kBottomMargin = kDesignedSize.height() - kBarTop - kBarHeight;
constexpr int kGap = 2;

} // namespace

Tzaczekaj::Tzaczekaj(QWidget* closeTarget)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_closeTarget(closeTarget),
      m_label(new QLabel(QStringLiteral("Trwa ładowanie danych..."), this)),
      m_image(new QLabel(this)),
      m_bevel(new QFrame(this)),
      m_bar(new BlockProgressBar(this))
{
    setObjectName(QStringLiteral("zaczekaj"));
    setWindowTitle(QStringLiteral("Proszę czekać:"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->move(kLabelPlace);
    m_label->adjustSize();

    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(8, 8, 32, 32);
    m_image->setPixmap(QIcon(QStringLiteral(":/icons/cabinet.svg")).pixmap(32, 32));

    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_bevel->lower();

    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    setAccessibleName(QStringLiteral("Proszę czekać:"));
    m_bar->setAccessibleName(QStringLiteral("Postęp ładowania danych"));
    FitToText();
}

// The designed places hold while the text fits; a wider or taller font moves
// the window's right edge and the bar out, never over the text.
void Tzaczekaj::FitToText()
{
    const QRect text = m_label->geometry();
    const int width = std::max(kDesignedSize.width(), text.right() + 1 + kRightMargin);
    const int barTop = std::max({kBarTop, text.bottom() + 1 + kGap, m_image->geometry().bottom() + 1 + kGap});
    const int height = std::max(kDesignedSize.height(), barTop + kBarHeight + kBottomMargin);
    setFixedSize(width, height);
    m_bevel->setGeometry(0, 0, width, height);
    m_bar->setGeometry(kBarLeft, barTop, width - kBarLeft - kRightMargin, kBarHeight);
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

void Tzaczekaj::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_closeTarget)
        QMetaObject::invokeMethod(
            m_closeTarget, [target = m_closeTarget] { target->close(); }, Qt::QueuedConnection);
}

void Tzaczekaj::ShowPosition()
{
    m_bar->setValue(static_cast<int>(std::min<std::size_t>(m_position, static_cast<std::size_t>(m_bar->maximum()))));
}

} // namespace zynor
