// What a screen reader and a keyboard user meet: every control that does
// something has a role, a Polish name and a way to reach it from the
// keyboard, and the focus shows where it is.

#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/abfrm.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultview.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QSet>
#include <QTest>

#include <functional>

using namespace zynor;
using namespace zynor::test;

namespace {

// The roles of controls that act or take input. The cells of a list are
// reached through the list, and a pane's scroll bars through the pane.
bool IsInteractive(QAccessible::Role role)
{
    static const QSet<QAccessible::Role> roles{
        QAccessible::PushButton, QAccessible::Button,      QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::Table,   QAccessible::List,
        QAccessible::Link,       QAccessible::MenuItem,     QAccessible::SpinBox};
    return roles.contains(role);
}

void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    if (node == nullptr || node->state().invisible)
        return;
    visit(node);
    if (node->role() == QAccessible::Table || node->role() == QAccessible::List)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), visit);
}

// The widgets Tab visits in window, from its first focusable one round.
QSet<QWidget*> TabChain(QWidget& window)
{
    QSet<QWidget*> chain;
    QWidget* widget = &window;
    do {
        widget = widget->nextInFocusChain();
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && widget->window() == &window)
            chain.insert(widget);
    } while (widget != &window);
    return chain;
}

bool HasKeyboardPath(QObject* object, const QSet<QWidget*>& tabChain)
{
    if (auto* action = qobject_cast<QAction*>(object))
        return !action->shortcut().isEmpty() || !QKeySequence::mnemonic(action->text()).isEmpty();
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && !button->shortcut().isEmpty())
        return true;
    return tabChain.contains(widget);
}

// The interactive controls of window by name, and what any of them lacks.
struct Audit {
    QStringList controls;
    QStringList shortfalls;
};

Audit Inspect(QWidget& window)
{
    const QSet<QWidget*> chain = TabChain(window);
    Audit audit;
    Walk(QAccessible::queryAccessibleInterface(&window), [&](QAccessibleInterface* node) {
        if (!IsInteractive(node->role()))
            return;
        const QString name = node->text(QAccessible::Name);
        audit.controls << name;
        if (name.isEmpty())
            audit.shortfalls << (node->object() ? node->object()->objectName() : QString()) + ": no name";
        if (!HasKeyboardPath(node->object(), chain))
            audit.shortfalls << name + ": no keyboard path";
    });
    return audit;
}

struct Named {
    const char* object;
    QAccessible::Role role;
    QString name;
};

QAccessibleInterface* Interface(const QWidget& window, const char* name)
{
    return QAccessible::queryAccessibleInterface(window.findChild<QObject*>(QLatin1String(name)));
}

// The frame of a focused control, read at its top left corner; a scroll
// area draws it on its viewport.
QColor Corner(QWidget& control)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget& painted = area != nullptr ? *area->viewport() : control;
    return painted.grab().toImage().pixelColor(1, 1);
}

} // namespace

class AccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { m_desktop.emplace(); }
    void cleanup() { m_desktop.reset(); }

    void everyControlHasARoleANameAndAKeyboardPath()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        const Audit main = Inspect(*window);
        QCOMPARE(main.shortfalls, QStringList());
        QCOMPARE(main.controls, (QStringList{"Szukaj", "Wyświetl wszystkie", "Wyświetl losowe", "Wyszukaj",
                                             "Podgląd cytatu", "Wyniki wyszukiwania", "Strona WWW", "O autorach",
                                             "Zynor", "Przeglądaj", "Informacje"}));

        Tabout about(window.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const Audit box = Inspect(about);
        QCOMPARE(box.shortfalls, QStringList());
        QCOMPARE(box.controls.size(), 6);
    }

    // The names read what the screen shows; each says more in its description.
    void namesAndDescriptionsArePolish()
    {
        AppFolder folder(kFiveQuotes);
        TMainFrm window(folder.Path());
        Tabout about(&window);
        const Named mainControls[] = {
            {"Edit1", QAccessible::EditableText, QStringLiteral("Wyszukaj")},
            {"SpeedButton1", QAccessible::Button, QStringLiteral("Szukaj")},
            {"SpeedButton2", QAccessible::Button, QStringLiteral("Wyświetl wszystkie")},
            {"SpeedButton3", QAccessible::Button, QStringLiteral("Wyświetl losowe")},
            {"SpeedButton4", QAccessible::Button, QStringLiteral("Strona WWW")},
            {"SpeedButton5", QAccessible::Button, QStringLiteral("O autorach")},
            {"Wyniki", QAccessible::Table, QStringLiteral("Wyniki wyszukiwania")},
            {"Memo1", QAccessible::EditableText, QStringLiteral("Podgląd cytatu")},
            {"licznik", QAccessible::StaticText, QStringLiteral("Licznik cytatów")},
        };
        const Named aboutControls[] = {
            {"SpeedButton1", QAccessible::Button, QStringLiteral("OK")},
            {"SpeedButton2", QAccessible::Button, QStringLiteral("Napisz: zespół redakcyjny bazy cytatów")},
            {"SpeedButton3", QAccessible::Button, QStringLiteral("Napisz: współautor bazy cytatów")},
            {"SpeedButton4", QAccessible::Button, QStringLiteral("Napisz: zespół programistów BRINO Software")},
            {"Label6", QAccessible::Link, QStringLiteral("seria BRINO Software 2003")},
            {"Memo1", QAccessible::EditableText, QStringLiteral("Licencja")},
        };
        const auto check = [](const QWidget& owner, const Named& control) {
            QAccessibleInterface* node = Interface(owner, control.object);
            QVERIFY2(node, control.object);
            QVERIFY2(node->role() == control.role || (control.role == QAccessible::Button && node->role() == QAccessible::PushButton),
                     control.object);
            QCOMPARE(node->text(QAccessible::Name), control.name);
            QVERIFY2(!node->text(QAccessible::Description).isEmpty(), control.object);
        };
        for (const Named& control : mainControls)
            check(window, control);
        for (const Named& control : aboutControls)
            check(about, control);

        // The link opens the maker's site when a screen reader presses it.
        QAccessibleActionInterface* link = Interface(about, "Label6")->actionInterface();
        QVERIFY(link);
        link->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_desktop->opened.size(), 1u);
    }

    // A frame in the highlight colour marks the control with the focus and
    // goes with it.
    void theFocusShowsWhereItIs()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        const QColor highlight = window->palette().color(QPalette::Active, QPalette::Highlight);
        const char* controls[] = {"Wyniki", "Memo1", "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                  "SpeedButton5"};
        for (const char* name : controls) {
            auto* control = Child<QWidget>(*window, name);
            control->setFocus(Qt::TabFocusReason);
            QVERIFY2(control->hasFocus(), name);
            QVERIFY2(Corner(*control) == highlight, name);
            Child<QWidget>(*window, "Edit1")->setFocus(Qt::TabFocusReason);
            QVERIFY2(Corner(*control) != highlight, name);
        }

        window->hide();
        Tabout about;
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        for (const char* name : {"Memo1", "Label6", "SpeedButton1", "SpeedButton2"}) {
            auto* control = Child<QWidget>(about, name);
            control->setFocus(Qt::TabFocusReason);
            QVERIFY2(Corner(*control) == highlight, name);
        }
    }

private:
    std::optional<DesktopDoubles> m_desktop;
};

ZYNOR_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
