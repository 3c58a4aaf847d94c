// Alt with a letter: in every window of the program and in every menu, no
// two captions mark the same letter, so a marked letter always does what
// its caption shows.

#include "tests/support/windowdriver.h"
#include "ui/abfrm.h"
#include "ui/czekaj.h"
#include "ui/indeks.h"
#include "ui/mainfrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace zynor;
using namespace zynor::test;

namespace {

// The letter a caption marks with "&", upper-cased; none when it marks none.
QChar MarkedLetter(const QString& caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty())
        return {};
    return QChar(mnemonic[0].key()).toUpper();
}

// Who marks which letter among the captions that window shows together: its
// buttons, its labels that lead to a control, its group titles and, for a
// main window, the titles of its menu bar.
QMultiMap<QChar, QString> MarksOf(QWidget& window)
{
    QMultiMap<QChar, QString> marks;
    const auto note = [&](const QString& caption, const QString& who) {
        if (const QChar letter = MarkedLetter(caption); !letter.isNull())
            marks.insert(letter, who + QStringLiteral(" \"") + caption + QLatin1Char('"'));
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            note(button->text(), button->objectName());
        else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr)
            note(label->text(), label->objectName());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            note(group->title(), group->objectName());
    }
    if (auto* bar = window.findChild<QMenuBar*>(); bar != nullptr && bar->window() == &window) {
        for (QAction* title : bar->actions())
            note(title->text(), QStringLiteral("menu"));
    }
    return marks;
}

QMultiMap<QChar, QString> MarksOf(const QMenu& menu)
{
    QMultiMap<QChar, QString> marks;
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        if (const QChar letter = MarkedLetter(entry->text()); !letter.isNull())
            marks.insert(letter, entry->objectName() + QStringLiteral(" \"") + entry->text() + QLatin1Char('"'));
    }
    return marks;
}

// The letters marked more than once, with who marks them.
QStringList Clashes(const QMultiMap<QChar, QString>& marks)
{
    QStringList clashes;
    for (const QChar letter : marks.uniqueKeys()) {
        if (marks.count(letter) > 1)
            clashes << QString(letter) + QStringLiteral(": ") + marks.values(letter).join(QStringLiteral(", "));
    }
    return clashes;
}

} // namespace

class AcceleratorsTest final : public QObject {
    Q_OBJECT
private slots:
    // A label marks a letter only when it leads to a control.
    void theCheckSeesAClash()
    {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("&Wyszukaj:"), &window);
        auto* edit = new QLineEdit(&window);
        new QPushButton(QStringLiteral("&Wyświetl"), &window);
        QVERIFY(Clashes(MarksOf(window)).isEmpty());
        label->setBuddy(edit);
        QCOMPARE(Clashes(MarksOf(window)).size(), 1);

        QMenu menu;
        menu.addAction(QStringLiteral("&Kopiuj"));
        menu.addAction(QStringLiteral("Zaznacz wszystko"));
        QVERIFY(Clashes(MarksOf(menu)).isEmpty());
        menu.addAction(QStringLiteral("&Kolor"));
        QCOMPARE(Clashes(MarksOf(menu)).size(), 1);
    }

    void noTwoCaptionsOfOneWindowOrMenuMarkTheSameLetter()
    {
        AppFolder folder(kFiveQuotes);
        TMainFrm window(folder.Path());
        window.show();
        Tabout about(&window);
        Tindeks authors(QStringLiteral("Autorzy cytatów"), QStringLiteral("Autorzy"),
                        {{"Adam Mickiewicz", 3}, {"Juliusz Slowacki", 2}}, &window);
        Tindeks topics(QStringLiteral("Tematy"), QStringLiteral("Tematy"), {{"przyjaciel", 4}}, &window);
        Tzaczekaj wait;

        std::vector<std::pair<QString, QMultiMap<QChar, QString>>> checked;
        for (QWidget* each : std::initializer_list<QWidget*>{&window, &about, &authors, &topics, &wait})
            checked.emplace_back(each->objectName() + QLatin1Char(' ') + each->windowTitle(), MarksOf(*each));
        const QList<QMenu*> menus = window.findChildren<QMenu*>();
        QVERIFY(menus.size() >= 5); // "Zynor", "Przeglądaj", "Informacje" and the two right-click menus
        for (const QMenu* menu : menus)
            checked.emplace_back(menu->objectName(), MarksOf(*menu));

        QStringList clashes;
        for (const auto& [name, marks] : checked) {
            for (const QString& clash : Clashes(marks))
                clashes << name + QStringLiteral(": ") + clash;
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        // The walk sees the main window's captions: the search label, the five
        // buttons and the three menu titles.
        QCOMPARE(checked.front().second.uniqueKeys(),
                 (QList<QChar>{'I', 'K', 'L', 'O', 'P', 'S', 'T', 'W', 'Z'}));
    }
};

ZYNOR_WINDOW_TEST_MAIN(AcceleratorsTest)
#include "accelerators_test.moc"
