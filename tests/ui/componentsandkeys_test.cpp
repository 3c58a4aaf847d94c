// The main window's components as designed, its menus, and the keys and
// shortcuts that reach them.

#include "tests/support/exportfakes.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/counterlabel.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace zynor;
using namespace zynor::test;

// Builds the main window over a folder holding the five sample quotations, then checks what a user
// sees and what each key reaches. Components and actions are found by object name, so renaming one
// in the window breaks these tests. Each slot makes its own folder and window, but the clipboard,
// focus and active window belong to the whole application, so the slots set them before relying on
// them. Slots that send keys start from ShownWindow and stop at once if it gives no window.
// Effects are read back through widget text, the result model, signal spies and the desktop
// doubles.
class ComponentsAndKeysTest final : public QObject {
    Q_OBJECT
private slots:
    void componentsCarryTheirNamesCaptionsAndPlaces()
    {
        AppFolder folder(kFiveQuotes);
        TMainFrm window(folder.Path());
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("MainFrm"));
        // The names belong to widgets, menus and other objects alike, so the lookup asks for plain
        // QObject. The name doubles as the failure message, which tells which component is
        // missing.
        for (const char* name : {"Panel1", "Label1", "Edit1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                 "SpeedButton4", "SpeedButton5", "Bevel1", "Memo1", "Splitter1", "Wyniki", "ziemia",
                                 "licznik", "Panel2", "StatusBar1", "MainMenu1", "PopupMenu1", "PopupMenu2"})
            QVERIFY2(Child<QObject>(window, name), name);

        struct Button {
            const char* name;
            QString caption;
            QRect placement;
            int glyph;
        };
        // Placements are relative to each button's parent, which is why the last two start again
        // at x = 0. The widths leave small gaps: SpeedButton1 covers 208 to 284 and SpeedButton2
        // starts at 288, while SpeedButton4 covers 0 to 118 and SpeedButton5 starts at 120.
        const Button buttons[] = {
            {"SpeedButton1", QStringLiteral("&Szukaj"), QRect(208, 2, 77, 29), 24},
            {"SpeedButton2", QStringLiteral("Wyświetl wszyst&kie"), QRect(288, 2, 141, 29), 24},
            {"SpeedButton3", QStringLiteral("Wyświetl &losowe"), QRect(432, 2, 141, 29), 32},
            {"SpeedButton4", QStringLiteral("S&trona WWW"), QRect(0, 0, 119, 22), 16},
            {"SpeedButton5", QStringLiteral("&O autorach"), QRect(120, 0, 131, 22), 16},
        };
        for (const Button& b : buttons) {
            auto* button = Child<QToolButton>(window, b.name);
            QCOMPARE(button->text(), b.caption);
            QCOMPARE(button->geometry(), b.placement);
            QCOMPARE(button->iconSize(), QSize(b.glyph, b.glyph));
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->autoRaise());
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(Child<QLineEdit>(window, "Edit1")->geometry(), QRect(64, 6, 141, 21));
        QCOMPARE(Child<QLabel>(window, "Label1")->text(), QStringLiteral("&Wyszukaj:"));
        QCOMPARE(Child<QLabel>(window, "Label1")->pos(), QPoint(8, 8));
        // The counter repeats the phrase the user typed. Plain text keeps a phrase such as "<b>"
        // from being taken for markup, which a label that detects its format could do.
        QCOMPARE(Child<QLabel>(window, "licznik")->textFormat(), Qt::PlainText);
        QVERIFY(Child<QLabel>(window, "licznik")->font().bold());
        QCOMPARE(window.ResultList().model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Wyniki wyszukiwania:"));

        // Top to bottom: search bar, preview, splitter, list, bottom panel, status bar.
        const auto top = [&](const char* name) { return Child<QWidget>(window, name)->mapTo(&window, QPoint()).y(); };
        // Each top edge is mapped into window coordinates first, because components with different
        // parents have positions that can't be compared directly.
        QVERIFY(top("Panel1") < top("Memo1"));
        QVERIFY(top("Memo1") < top("Splitter1"));
        QVERIFY(top("Splitter1") < top("Wyniki"));
        QVERIFY(top("Wyniki") < top("ziemia"));
        QVERIFY(top("ziemia") < top("StatusBar1"));
        QCOMPARE(Child<QWidget>(window, "Memo1")->width(), window.centralWidget()->width());

        // The counter's tooltip holds its whole text, which may be cut.
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            // findChildren goes down the whole tree and also meets menus, which are windows of
            // their own. Comparing window() with the main window leaves those out, so the rule
            // covers only what sits inside the main window itself.
            if (widget->window() == &window && widget->objectName() != QLatin1String("licznik"))
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
        }
    }

    void menusHoldTheirEntriesAndShortcuts()
    {
        AppFolder folder(kFiveQuotes);
        TMainFrm window(folder.Path());
        struct Entry {
            const char* name;
            QString caption;
            QKeySequence keys;
        };
        // Empty keys are checked too: they assert that the entry has no shortcut. Several entries
        // share one shortcut, Ctrl+C being on three of them, so which one answers depends on the
        // focus; shortcutsReachTheRightEntries covers that.
        const Entry entries[] = {
            {"Uaktualnijprogram1", QStringLiteral("&Uaktualnij program"), {}},
            {"Zapiszzaznaczonedopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"), QKeySequence("Ctrl+S")},
            {"Drukujzaznaczone2", QStringLiteral("&Drukuj zaznaczone"), QKeySequence("Ctrl+P")},
            {"Kopiujzaznaczone2", QStringLiteral("&Kopiuj zaznaczone"), QKeySequence("Ctrl+C")},
            {"SzukajBezPolskich1", QStringLiteral("Szukaj &bez polskich znaków"), {}},
            {"SzukajWszystkichSlow1", QStringLiteral("Szukaj &wszystkich słów"), {}},
            {"CytatDniaPrzyLogowaniu1", QStringLiteral("Cytat dnia przy &logowaniu"), {}},
            {"Zakoczprogram1", QStringLiteral("&Zakończ program"), {}},
            {"StronaWWWprogramu1", QStringLiteral("Strona &WWW programu"), {}},
            {"BRINOSoftware1", QStringLiteral("&BRINO Software On-Line"), {}},
            {"Pomoc1", QStringLiteral("Pomo&c"), QKeySequence("F1")},
            {"Oautorach1", QStringLiteral("&O autorach/licencja"), {}},
            {"Kopiujzaznaczone1", QStringLiteral("&Kopiuj zaznaczone"), QKeySequence("Ctrl+C")},
            {"Zapiszwynikidopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"), QKeySequence("Ctrl+S")},
            {"Drukujzaznaczone1", QStringLiteral("&Drukuj zaznaczone"), QKeySequence("Ctrl+P")},
            {"ZapiszJakoObraz1", QStringLiteral("Zapisz jako &obraz…"), QKeySequence("Ctrl+Shift+S")},
            {"KopiujJakoObraz1", QStringLiteral("Kopiuj jako obr&az"), QKeySequence("Ctrl+Shift+C")},
            {"ZapiszJakoObraz2", QStringLiteral("Zapisz jako &obraz…"), QKeySequence("Ctrl+Shift+S")},
            {"KopiujJakoObraz2", QStringLiteral("Kopiuj jako obr&az"), QKeySequence("Ctrl+Shift+C")},
            {"czcionka1", QStringLiteral("Czcionka"), QKeySequence("Ctrl+F")},
            {"Czcionka2", QStringLiteral("&Czcionka"), {}},
            {"KopiujTekst1", QStringLiteral("&Kopiuj"), QKeySequence("Ctrl+C")},
            {"ZaznaczWszystko1", QStringLiteral("&Zaznacz wszystko"), QKeySequence("Ctrl+A")},
        };
        for (const Entry& e : entries) {
            QAction* action = Action(window, e.name);
            // Checked before the action is used, so a missing entry fails with its name instead of
            // a null dereference.
            QVERIFY2(action, e.name);
            QCOMPARE(action->text(), e.caption);
            QCOMPARE(action->shortcut(), e.keys);
        }
        const QList<QAction*> titles = window.menuBar()->actions();
        // The count comes first because a failed QCOMPARE leaves the slot, which keeps the
        // indexing below within the list.
        QCOMPARE(titles.size(), 3);
        QCOMPARE(titles[0]->text(), QStringLiteral("&Zynor"));
        QCOMPARE(titles[1]->text(), QStringLiteral("&Przeglądaj"));
        QCOMPARE(titles[2]->text(), QStringLiteral("&Informacje"));
        // Separators are actions as well, so this number includes them; adding or removing one
        // changes it just as an entry would.
        QCOMPARE(titles[0]->menu()->actions().size(), 14);
        QCOMPARE(titles[2]->menu()->actions().size(), 6);
    }

    void keysRunTheirCommands()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        auto* counter = Child<QLabel>(*window, "licznik");

        // Enter with any modifier searches.
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                      Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                      Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            edit->setText(QStringLiteral("NIE"));
            edit->setFocus();
            // Emptied on each pass, so the text checked below must come from this key press and
            // not from the search of the pass before.
            counter->clear();
            QTest::keyClick(edit, Qt::Key_Return, modifiers);
            QCOMPARE(counter->text(), QStringLiteral("Wyszukane z wyrażeniem: \"NIE\", w liczbie: 3"));
        }
        // Enter in an empty box lists every quotation.
        edit->clear();
        // Key_Enter is the key of the numeric pad, while the loop above sends Key_Return; both
        // have to start a search.
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(window->Results().rowCount(), 5);
        QTRY_COMPARE(QApplication::activeWindow(), window.get()); // back from the wait window

        // Alt+W focuses the box and lists nothing; Alt+S searches; Alt+L draws.
        window->ResultList().setFocus();
        // With the model emptied, a row count of 0 after Alt+W proves that the key only moved the
        // focus and started no search or listing.
        window->Results().Clear();
        // Sent to the window and not to the box, as the accelerator is W in the caption of Label1
        // and must work while the list has the focus.
        QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(window->Results().rowCount(), 0);
        edit->setText(QStringLiteral("ręk"));
        // A button's accelerator clicks it a moment later.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        // Polled, because the click follows the key after a delay. Just one of the five quotations
        // matches the phrase, so the rows also show that the search used the new text.
        QTRY_COMPARE(RowTexts(*window), QStringList{kFiveQuotes[0]});
        QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
        // 50 is more than the five quotations in the folder, so this result can't be confused with
        // the search above or with a plain listing.
        QTRY_COMPARE(window->Results().rowCount(), 50);

        // Alt+O presses "&O autorach", which shows the about box modally.
        QSignalSpy about(Child<QToolButton>(*window, "SpeedButton5"), &QToolButton::clicked);
        QTimer closeAbout;
        // The about box runs its own event loop, so nothing after the key press could close it
        // while it is open; a timer still fires in that loop. It repeats because the moment at
        // which the box appears isn't known, and it does nothing while no modal window is up.
        QObject::connect(&closeAbout, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closeAbout.start(20);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(about.size(), 1);
        // Stopped here so that it can't close a modal window opened by a later step.
        closeAbout.stop();
        // The offscreen platform leaves the hidden box active; a desktop
        // gives the activation back to the main window.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Alt+Z and Alt+I open the menus.
        for (const auto& [key, name] : {std::pair{Qt::Key_Z, "Edycja1"}, std::pair{Qt::Key_I, "Informacje1"}}) {
            auto* menu = Child<QMenu>(*window, name);
            QTest::keyClick(window.get(), key, Qt::AltModifier);
            // The menu may open only after events have been handled, so its visibility is polled.
            // It is closed again before the next pass, which would otherwise begin with a popup
            // still open.
            QTRY_VERIFY(menu->isVisible());
            menu->close();
        }

        // Tab: search box, list, preview, then the buttons in reading order
        // and back to the box; a click on a button leaves the focus in place.
        edit->setFocus();
        QStringList visited;
        // Eight presses for a ring of eight stops: seven other widgets and then the box where the
        // walk began. Ending on Edit1 shows that the ring closes.
        for (int i = 0; i < 8; ++i) {
            // The focus widget is looked up again on each pass, since the key has to go to the
            // stop reached by the previous one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Wyniki", "Memo1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                       "SpeedButton4", "SpeedButton5", "Edit1"}));
        QTest::mouseClick(Child<QToolButton>(*window, "SpeedButton3"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Space and Enter press the focused button.
        QSignalSpy draw(Child<QToolButton>(*window, "SpeedButton3"), &QToolButton::clicked);
        // The spy above was made after the mouse click, so that click isn't counted; the total of
        // 2 comes from Space and Return alone. The focus has to be set in code because clicking
        // the button doesn't move it there.
        Child<QToolButton>(*window, "SpeedButton3")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(draw.size(), 2);
    }

    // The counter keeps right of the buttons and takes the spacer's room
    // before it cuts its text; a text too long even so loses its end on the
    // screen, but not in its tooltip nor for a screen reader.
    void theCounterTakesTheRoomItNeedsBeforeItCutsItsText()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* counter = Child<CounterLabel>(*window, "licznik");
        // QRect::right() is the last pixel inside the rectangle, left + width - 1, so a counter
        // starting beyond it doesn't overlap the button.
        const int buttonsEnd = Child<QToolButton>(*window, "SpeedButton5")->geometry().right();
        // Asks the accessibility interface anew at each call, so every check sees the description
        // as a screen reader would get it after the latest change of text.
        const auto accessibleDescription = [&] {
            return QAccessible::queryAccessibleInterface(counter)->text(QAccessible::Description);
        };
        QVERIFY(counter->x() > buttonsEnd);
        // 20 pixels stay free at the right, and 1 more is taken off because right() is inclusive.
        // In a parent 600 wide this gives 579, leaving pixels 580 to 599 free.
        const int designedRight = counter->parentWidget()->width() - 20 - 1;
        QCOMPARE(counter->geometry().right(), designedRight);
        // The alignment is a set of flags, so only the horizontal one is tested and the vertical
        // one may be anything.
        QVERIFY(counter->alignment() & Qt::AlignRight);
        QCOMPARE(counter->ShownText(), QStringLiteral("Cytatów w bazie: 5"));
        QCOMPARE(accessibleDescription(), QStringLiteral("Cytatów w bazie: 5"));
        QCOMPARE(counter->toolTip(), QStringLiteral("Cytatów w bazie: 5"));

        // A phrase just too long for the designed place shows whole.
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        // Measured while the counter still has its designed size. It grows for the search below,
        // and a width taken after that would no longer mark the point where growing begins.
        const int designedWidth = counter->contentsRect().width();
        QString fitting;
        // Adds one x at a time until the full counter text is wider than the designed place, so
        // the overshoot is at most about one letter and fits in the 20 spare pixels. The sample
        // text ends in 0 because no quotation is expected to hold such a run; another count could
        // change the width.
        while (counter->fontMetrics().horizontalAdvance(
                   QStringLiteral("Wyszukane z wyrażeniem: \"%1\", w liczbie: 0").arg(fitting))
               <= designedWidth)
            fitting += QLatin1Char('x');
        edit->setText(fitting);
        window->SpeedButton1Click();
        // Equal strings mean that nothing was cut. The next two checks show how: the right edge
        // moved past its designed place but stayed inside the parent.
        QCOMPARE(counter->ShownText(), counter->text());
        QVERIFY(counter->geometry().right() > designedRight);
        QVERIFY(counter->geometry().right() < counter->parentWidget()->width());

        const QString phrase = QStringLiteral("bardzo długie wyrażenie, którego licznik nie zmieści w całości");
        edit->setText(phrase);
        window->SpeedButton1Click();
        // Put together from the phrase instead of being read from the counter, so text,
        // description and tooltip are each compared with an independent value.
        const QString whole = QStringLiteral("Wyszukane z wyrażeniem: \"") + phrase + QStringLiteral("\", w liczbie: 0");
        QCOMPARE(counter->text(), whole);
        QCOMPARE(accessibleDescription(), whole);
        const QString shown = counter->ShownText();
        QCOMPARE(counter->toolTip(), whole);
        // The cut takes the end and puts U+2026, a single ellipsis character, in its place, so the
        // start of the phrase stays readable.
        QVERIFY2(shown.startsWith(QStringLiteral("Wyszukane z wyrażeniem: \"bardzo długie"))
                     && shown.endsWith(QChar(0x2026)),
                 qPrintable(shown));
        // The shortened text must fit too, ellipsis included, or the label would clip it a second
        // time.
        QVERIFY(counter->fontMetrics().horizontalAdvance(shown) <= counter->contentsRect().width());
        // width - 1 is the parent's last pixel: all the spare room was used up before any text was
        // cut.
        QCOMPARE(counter->geometry().right(), counter->parentWidget()->width() - 1);

        // The phrase shows as it was typed: an ampersand is no accelerator mark.
        edit->setText(QStringLiteral("a&b&&c"));
        window->SpeedButton1Click();
        // Taken for accelerator marks, the ampersands would turn "a&b&&c" into "ab&c" on the
        // screen or in the description.
        QCOMPARE(counter->text(), QStringLiteral("Wyszukane z wyrażeniem: \"a&b&&c\", w liczbie: 0"));
        QCOMPARE(accessibleDescription(), QStringLiteral("Wyszukane z wyrażeniem: \"a&b&&c\", w liczbie: 0"));
    }

    void shortcutsReachTheRightEntries()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        // These spies watch the main menu's actions. The popup entries have actions of their own
        // with the same shortcuts, and triggering those wouldn't be counted here.
        QSignalSpy copy(Action(*window, "Kopiujzaznaczone2"), &QAction::triggered);
        QSignalSpy save(Action(*window, "Zapiszzaznaczonedopliku1"), &QAction::triggered);
        QSignalSpy print(Action(*window, "Drukujzaznaczone2"), &QAction::triggered);
        DesktopDoubles desktop;
        desktop.UsePrinter(std::make_unique<RecordingPrinter>());
        int fontDialogs = 0;
        // Returns no font, so a request changes nothing and only the number of requests matters.
        desktop.fonts = [&](const QFont&) {
            ++fontDialogs;
            return std::optional<QFont>();
        };

        // A text field with a selection copies it; without one Ctrl+C runs
        // the list's copy, which with no row selected leaves the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // setText leaves nothing selected, so the first Ctrl+C finds nothing to copy in the field
        // and goes on to the list's command.
        edit->setText(QStringLiteral("zaznaczony tekst"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        // Still 1: with a selection the field handles the key itself and the menu action doesn't
        // fire.
        QCOMPARE(copy.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zaznaczony tekst"));
        PreviewPane& preview = window->Preview();
        preview.SetText(QStringLiteral("tekst podglądu"));
        preview.setFocus();
        QTest::keyClick(&preview, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 2);
        QTest::keyClick(&preview, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&preview, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tekst podglądu"));

        // The preview's menu copies and selects its text, beside the font.
        auto* previewMenu = Child<QMenu>(*window, "PopupMenu2");
        QVERIFY(previewMenu->actions().contains(Action(*window, "Czcionka2")));
        // Moving the cursor without keeping the anchor drops the selection left by Ctrl+A, so the
        // copy entry has to be disabled.
        preview.moveCursor(QTextCursor::End);
        // The entry's state is brought up to date when the menu is about to show. Emitting the
        // signal does that without opening a popup, which would wait for input.
        emit previewMenu->aboutToShow();
        QVERIFY(!Action(*window, "KopiujTekst1")->isEnabled());
        Action(*window, "ZaznaczWszystko1")->trigger();
        emit previewMenu->aboutToShow();
        QVERIFY(Action(*window, "KopiujTekst1")->isEnabled());
        // The clipboard already holds this same text from Ctrl+C above; without clearing it the
        // check below would pass even if the entry did nothing.
        QGuiApplication::clipboard()->clear();
        Action(*window, "KopiujTekst1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tekst podglądu"));
        QCOMPARE(copy.size(), 2);

        // Ctrl+F belongs to the list; Ctrl+S and Ctrl+P work anywhere.
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        // The box has the key here and must not reach the font dialog; the same key sent to the
        // list a few lines below must.
        QCOMPARE(fontDialogs, 0);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        window->ResultList().setFocus();
        QTest::keyClick(&window->ResultList(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fontDialogs, 1);
        QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        // Copy ran once from the box without a selection, once from the preview without one and
        // once from the list, which makes 3. Save and print each ran once from the box and once
        // from the list.
        QCOMPARE(copy.size(), 3);
        QCOMPARE(save.size(), 2);
        QCOMPARE(print.size(), 2);

        // F1 opens the help page wherever the focus is.
        QTest::keyClick(edit, Qt::Key_F1);
        // Comparing the whole list also shows that nothing else was opened earlier in this test.
        QCOMPARE(desktop.opened, std::vector<std::string>{window->AppDir() + "dane/pomoc/pomoc.htm"});
    }

    // Shift+F10 and the menu key (which the desktop turns into a menu
    // request) open the list's menu at the current row, as a click there would.
    void theListsMenuOpensFromTheKeyboardAtTheCurrentRow()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& list = window->ResultList();
        list.setFocus();
        list.setCurrentIndex(window->Results().index(3, 0));
        auto* menu = Child<QMenu>(*window, "PopupMenu1");
        // visualRect is in viewport coordinates while the menu's position is in screen
        // coordinates, so the row is mapped before the two are compared.
        const QRect row(list.viewport()->mapToGlobal(list.visualRect(list.currentIndex()).topLeft()),
                        list.visualRect(list.currentIndex()).size());

        const std::function<void()> ways[] = {
            [&] { QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier); },
            [&] {
                // The event's own position is the list's corner, far from row 3, so a menu opened
                // at that position instead of at the current row fails the check below.
                QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), list.mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(&list, &request);
            },
        };
        for (const auto& way : ways) {
            std::optional<QPoint> openedAt;
            // Queued before the menu is asked for, so that it fires inside the menu's own event
            // loop; closing the menu ends that loop and lets way() return. If the menu never
            // showed, openedAt stays empty and the check after way() fails.
            QTimer::singleShot(0, menu, [&] {
                if (menu->isVisible())
                    openedAt = menu->pos();
                menu->close();
            });
            way();
            QVERIFY(openedAt);
            // Allows one row height above or below the row's bottom edge, since the style may
            // shift the popup slightly. With a row 20 high whose bottom is at 79, any y from 59 to
            // 99 passes; x must lie within the row.
            QVERIFY2(std::abs(openedAt->y() - row.bottom()) <= row.height() && row.left() <= openedAt->x()
                         && openedAt->x() < row.right(),
                     qPrintable(QStringLiteral("%1,%2").arg(openedAt->x()).arg(openedAt->y())));
        }
    }
};

// The include after this line is needed because a class with Q_OBJECT is defined in a source file:
// its generated code must be compiled here, where the class is visible.
ZYNOR_WINDOW_TEST_MAIN(ComponentsAndKeysTest)
#include "componentsandkeys_test.moc"
