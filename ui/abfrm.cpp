#include "ui/abfrm.h"

#include "core/identity.h"
#include "platform/shell.h"
#include "ui/desktopservices.h"
#include "ui/linklabel.h"
#include "ui/readonlypane.h"
#include "ui/speedbutton.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <string>

namespace zynor {

namespace {

constexpr int kClientWidth = 331;
constexpr int kClientHeight = 283;
constexpr int kGlyphSize = 32;
// Room for the focus frame around the link's text.
constexpr int kLinkMargin = 2;

// The licence of the program, put into Polish for the box; LICENSE at the top
// of the sources holds the binding English text.
const char* const kLicenceTerms =
    "Licencja MIT\n"
    "\n"
    "Copyright (c) 2003-2026 BRINO Software\n"
    "\n"
    "Niniejszym udziela się bezpłatnie każdej osobie, która otrzyma kopię tego "
    "oprogramowania i związanej z nim dokumentacji (dalej \u201eOprogramowanie\u201d), "
    "zgody na obrót Oprogramowaniem bez ograniczeń, w tym bez ograniczenia prawa "
    "do używania, kopiowania, modyfikowania, łączenia, publikowania, "
    "rozpowszechniania, udzielania dalszych licencji i/lub sprzedaży kopii "
    "Oprogramowania, oraz zezwalania na to osobom, którym Oprogramowanie zostało "
    "dostarczone, z zastrzeżeniem następujących warunków:\n"
    "\n"
    "Powyższa informacja o prawach autorskich oraz niniejsza zgoda muszą być "
    "dołączone do wszystkich kopii lub istotnych części Oprogramowania.\n"
    "\n"
    "OPROGRAMOWANIE JEST DOSTARCZANE \u201eTAKIE, JAKIE JEST\u201d, BEZ JAKIEJKOLWIEK "
    "GWARANCJI, WYRAŹNEJ LUB DOROZUMIANEJ, W TYM MIĘDZY INNYMI GWARANCJI "
    "PRZYDATNOŚCI HANDLOWEJ, PRZYDATNOŚCI DO OKREŚLONEGO CELU I NIENARUSZANIA "
    "PRAW. W ŻADNYM WYPADKU AUTORZY ANI POSIADACZE PRAW AUTORSKICH NIE PONOSZĄ "
    "ODPOWIEDZIALNOŚCI ZA JAKIEKOLWIEK ROSZCZENIA, SZKODY LUB INNE ZOBOWIĄZANIA, "
    "CZY TO W RAMACH ODPOWIEDZIALNOŚCI KONTRAKTOWEJ, DELIKTOWEJ CZY INNEJ, "
    "WYNIKAJĄCE Z OPROGRAMOWANIA, Z JEGO UŻYWANIA LUB Z INNYCH DZIAŁAŃ "
    "ZWIĄZANYCH Z OPROGRAMOWANIEM.\n"
    "\n"
    "Wiążący jest angielski tekst licencji, dołączony do programu w pliku LICENSE.\n"
    "\n"
    "Cytaty w bazie\n"
    "\n"
    "Baza zawiera przysłowia i powiedzenia ludowe w ich zwykłym brzmieniu (ze starych "
    "zbiorów przysłów) oraz fragmenty utworów polskich pisarzy zmarłych najpóźniej w 1955 "
    "roku, które są dziś własnością publiczną. Każdy fragment podaje autora i utwór; jego "
    "brzmienie sprawdzono z tekstem utworu.";

void OpenMail(QWidget* owner, std::string_view address)
{
    OpenOrSay(owner, MailTarget(address), TargetKind::Address);
}

} // namespace

Tabout::Tabout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("about");
    setWindowTitle(QString::fromUtf8("O autorach:"));
    setFixedSize(kClientWidth, kClientHeight);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    CreateComponents();
    ConnectHandlers();
}

void Tabout::CreateComponents()
{
    CreateBevel("Bevel1", QRect(35, 2, 296, 239), false);
    CreateBevel("Bevel2", QRect(38, 6, 291, 71), false);

    auto* image1 = new QLabel(this);
    image1->setObjectName("Image1");
    image1->setGeometry(2, 2, 32, 32);
    image1->setPixmap(QIcon(QStringLiteral(":/icons/about_people.svg")).pixmap(kGlyphSize, kGlyphSize));

    m_speedButton1 = MakeSpeedButton(this, "SpeedButton1", QStringLiteral("&OK"), "about_mouse.svg", kGlyphSize,
                                     QRect(240, 242, 90, 40), QStringLiteral("Zamyka okno"));

    const QString author1 = QStringLiteral("zespół redakcyjny bazy cytatów");
    const QString author2 = QStringLiteral("współautor bazy cytatów");
    const QString author3 = QStringLiteral("zespół programistów BRINO Software");
    CreateLabel("Label1", QString::fromUtf8("Baza danych:"), QPoint(42, 8), true);
    CreateLabel("Label2", author1, QPoint(42, 24), false);
    CreateLabel("Label3", author2, QPoint(42, 50), false);
    m_speedButton2 = CreateMailButton("SpeedButton2", QRect(294, 8, 32, 32), author1);
    m_speedButton3 = CreateMailButton("SpeedButton3", QRect(294, 42, 32, 32), author2);
    CreateLabel("Label4", QStringLiteral("Program:"), QPoint(38, 80), true);
    CreateLabel("Label5", author3, QPoint(38, 96), false);
    m_speedButton4 = CreateMailButton("SpeedButton4", QRect(294, 80, 32, 32), author3);

    CreateBevel("Bevel3", QRect(36, 114, 293, 2), true);

    // The text stands where designed; the margin around it holds the focus frame.
    m_label6 = new LinkLabel(QStringLiteral("seria BRINO Software 2003"), this);
    m_label6->setObjectName("Label6");
    m_label6->setContentsMargins(kLinkMargin, kLinkMargin, kLinkMargin, kLinkMargin);
    m_label6->adjustSize();
    m_label6->move(QPoint(36, 242) - QPoint(kLinkMargin, kLinkMargin));
    m_label6->setAccessibleDescription(QStringLiteral("Otwiera stronę BRINO Software w przeglądarce"));

    m_memo1 = new ReadOnlyPane(this);
    m_memo1->setObjectName("Memo1");
    m_memo1->setGeometry(39, 118, 289, 119);
    m_memo1->setFocusPolicy(Qt::StrongFocus);
    m_memo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette memoPalette = m_memo1->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::ToolTipBase));
    memoPalette.setColor(QPalette::Text, memoPalette.color(QPalette::ToolTipText));
    m_memo1->setPalette(memoPalette);
    m_memo1->setPlainText(QString::fromUtf8(kLicenceTerms));
    m_memo1->setAccessibleName(QStringLiteral("Licencja"));
    m_memo1->setAccessibleDescription(QStringLiteral("Warunki licencji programu"));

    // Tab goes on from the licence in reading order: the link, OK, then the
    // mail buttons from the top.
    setTabOrder(m_memo1, m_label6);
    setTabOrder(m_label6, m_speedButton1);
    setTabOrder(m_speedButton1, m_speedButton2);
    setTabOrder(m_speedButton2, m_speedButton3);
    setTabOrder(m_speedButton3, m_speedButton4);
}

void Tabout::ConnectHandlers()
{
    connect(m_speedButton1, &QToolButton::clicked, this, &Tabout::SpeedButton1Click);
    connect(m_speedButton2, &QToolButton::clicked, this, &Tabout::SpeedButton4click);
    connect(m_speedButton3, &QToolButton::clicked, this, &Tabout::Spdbtn4);
    connect(m_speedButton4, &QToolButton::clicked, this, &Tabout::Spdbtn2);
    connect(m_label6, &LinkLabel::Activated, this, &Tabout::Label6Click);
}

// A button with the envelope that writes to author; a screen reader names it after the author.
QToolButton* Tabout::CreateMailButton(const char* name, const QRect& placement, const QString& author)
{
    QToolButton* button =
        MakeSpeedButton(this, name, QString(), "about_envelope.svg", kGlyphSize, placement,
                        QStringLiteral("Otwiera program pocztowy z nową wiadomością do: ") + author);
    button->setAccessibleName(QStringLiteral("Napisz: ") + author);
    button->setToolTip(QStringLiteral("Napisz"));
    return button;
}

QLabel* Tabout::CreateLabel(const char* name, const QString& caption, const QPoint& placement, bool bold)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    if (bold) {
        QFont boldFont = label->font();
        boldFont.setBold(true);
        label->setFont(boldFont);
    }
    label->adjustSize();
    label->move(placement);
    return label;
}

QFrame* Tabout::CreateBevel(const char* name, const QRect& placement, bool topLineOnly)
{
    auto* bevel = new QFrame(this);
    bevel->setObjectName(name);
    bevel->setGeometry(placement);
    bevel->setFrameStyle(topLineOnly ? (QFrame::HLine | QFrame::Sunken) : (QFrame::Box | QFrame::Sunken));
    return bevel;
}

void Tabout::SpeedButton1Click()
{
    close();
}

void Tabout::SpeedButton4click()
{
    OpenMail(this, DatabaseAuthorMail1);
}

void Tabout::Spdbtn4()
{
    OpenMail(this, DatabaseAuthorMail2);
}

void Tabout::Spdbtn2()
{
    OpenMail(this, ProgramAuthorMail);
}

void Tabout::Label6Click()
{
    OpenOrSay(this, std::string(MakerSiteUrl), TargetKind::Address);
}

void Tabout::keyPressEvent(QKeyEvent* event)
{
    // Esc is no way out of this box: only "&OK" and the title bar close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tabout::showEvent(QShowEvent* event)
{
    // Centred on the screen the first time only; later showings keep the
    // place where the box was closed.
    if (!m_placed) {
        m_placed = true;
        QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(event);
    m_memo1->setFocus(Qt::OtherFocusReason);
}

} // namespace zynor
