// The menu entries "Szukaj bez polskich znaków" and "Szukaj wszystkich słów":
// where they stand, how the keyboard reaches them, what the search does with
// them, and the settings that keep them from one run to the next.

#include "platform/messagebox.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/mainfrm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <optional>

using namespace zynor;
using namespace zynor::test;

namespace {

// Runs the real main window over a temporary program folder of eight quotes and checks two
// checkable menu entries: their place and keys, their effect on the search, and their lines in the
// settings file. A fresh fixture is built before each test and data row, and windows are opened on
// its folder, so a second window in one test reads what the first wrote at its close. The expected
// search rows are picked from this list by index, so a reordered or reworded quote changes what
// the data rows below mean.
const QStringList kQuotes = {
    QStringLiteral("Miłość cierpliwa jest."),
    QStringLiteral("MIŁOŚĆ nie zazdrości."),
    QStringLiteral("milosc bez ogonków"),
    QStringLiteral("Łódź płynie po rzece."),
    QStringLiteral("Kto pyta, nie błądzi."),
    QStringLiteral("Wolność i ojczyzna."),
    QStringLiteral("Ojczyzna moja, wolność moja."),
    QStringLiteral("Wolnosc bez ojczyzny."),
};

// The two entries, by object name, and the keys that keep them.
const char kFoldEntry[] = "SzukajBezPolskich1";
const char kWordsEntry[] = "SzukajWszystkichSlow1";

// Keeps the file as raw bytes, so the \r\n line ends take part in the contains, replace and
// compare calls.
QByteArray Bytes(const std::string& path) { return QByteArray::fromStdString(ReadBytes(path)); }

} // namespace

class SearchOptionsTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so settings written for one
    // row are gone by the next.
    void init()
    {
        m_fixture.emplace(kQuotes);
        // Every question of these tests (the close) is answered Yes.
        m_fixture->messages.answers.assign(8, MessageAnswer::Yes);
    }

    // Runs after the test function has returned, when its local windows are already destroyed, so
    // no window outlives the folder and the message doubles it uses.
    void cleanup() { m_fixture.reset(); }

    // Separators become "-" in the list of names, so one comparison checks the order, the grouping
    // and that no other entry has slipped in.
    void theEntriesStandBetweenCopyAndEndAndStartOff()
    {
        TMainFrm window(AppDir());
        const QList<QAction*> entries = window.menuBar()->actions().at(0)->menu()->actions();
        QStringList names;
        for (const QAction* entry : entries)
            names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        QCOMPARE(names, (QStringList{"Uaktualnijprogram1", "-", "Zapiszzaznaczonedopliku1", "Drukujzaznaczone2",
                                     "Kopiujzaznaczone2", "ZapiszJakoObraz1", "KopiujJakoObraz1", "-", kFoldEntry, kWordsEntry,
                                     "-", "CytatDniaPrzyLogowaniu1", "-", "Zakoczprogram1"}));
        // The ampersand marks the letter that picks the entry in the open menu: b here and w
        // below, the keys pressed in the next test.
        QCOMPARE(Action(window, kFoldEntry)->text(), QStringLiteral("Szukaj &bez polskich znaków"));
        QCOMPARE(Action(window, kWordsEntry)->text(), QStringLiteral("Szukaj &wszystkich słów"));
        for (const char* name : {kFoldEntry, kWordsEntry}) {
            QAction* entry = Action(window, name);
            QVERIFY(entry->isCheckable());
            QVERIFY(!entry->isChecked());
            QVERIFY(entry->shortcut().isEmpty());
        }
    }

    void altZThenTheLetterTogglesTheEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::newRow("B") << QString(kFoldEntry) << int(Qt::Key_B);
        QTest::newRow("W") << QString(kWordsEntry) << int(Qt::Key_W);
    }

    // Goes through the menu as a user does, opening it and then pressing the marked letter,
    // instead of calling the action.
    void altZThenTheLetterTogglesTheEntry()
    {
        QFETCH(QString, entry);
        QFETCH(int, key);
        const auto window = ShownWindow(Folder());
        QVERIFY(window);
        // The second pass uses the same window, so it shows that the letter switches the entry off
        // again as well as on.
        for (const bool expected : {true, false}) {
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::AltModifier);
            // The popup has to be up first, since the letter is sent to the popup and not to the
            // window.
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), static_cast<Qt::Key>(key));
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            QCOMPARE(Action(*window, entry.toLatin1().constData())->isChecked(), expected);
            // The two entries are independent: switching one leaves the other off.
            QVERIFY(!Action(*window, entry == kFoldEntry ? kWordsEntry : kFoldEntry)->isChecked());
        }
    }

    void theSearchFollowsTheEntries_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<bool>("words");
        QTest::addColumn<QStringList>("rows");
        // Quotes 0 and 1 hold ł, ś and ć where the phrase has l, s and c, so with folding off just
        // quote 2 matches.
        QTest::newRow("off: only a to z fold") << QStringLiteral("milosc") << false << false << QStringList{kQuotes[2]};
        QTest::newRow("fold: typed plain") << QStringLiteral("milosc") << true << false
                                           << QStringList{kQuotes[0], kQuotes[1], kQuotes[2]};
        // The phrase is folded as well as the quotes: ŁÓDŹ and Łódź both come down to lodz.
        QTest::newRow("fold: pasted in capitals") << QStringLiteral("ŁÓDŹ") << true << false << QStringList{kQuotes[3]};
        // The Ó and Ź of the phrase differ from the ó and ź of quote 3, because without folding
        // case is ignored for a to z alone.
        QTest::newRow("off: capitals find only capitals") << QStringLiteral("ŁÓDŹ") << false << false << QStringList{};
        QTest::newRow("fold: empty lists all") << QString() << true << false << kQuotes;
        QTest::newRow("off: words in another order find nothing")
            << QStringLiteral("ojczyzna wolność") << false << false << QStringList{};
        // Quote 7 stays out for two reasons: it has "Wolnosc" without Polish letters, and
        // "ojczyzny" does not contain "ojczyzna".
        QTest::newRow("words: in any order") << QStringLiteral("ojczyzna wolność") << false << true
                                             << QStringList{kQuotes[5], kQuotes[6]};
        // The quoted part must stand together: quote 5 has "Wolność i", while quote 6 has both
        // words but goes on with "wolność moja".
        QTest::newRow("words: a quoted part in its order") << QStringLiteral("\"wolność i\" ojczyzna") << false << true
                                                           << QStringList{kQuotes[5]};
        // A word may match inside a longer one: OJCZYZN is found in "ojczyzna" and in "ojczyzny",
        // which brings in quote 7 besides 5 and 6.
        QTest::newRow("words and fold") << QStringLiteral("OJCZYZN wolnosc") << true << true
                                        << QStringList{kQuotes[5], kQuotes[6], kQuotes[7]};
        QTest::newRow("words: empty lists all") << QString() << false << true << kQuotes;
    }

    void theSearchFollowsTheEntries()
    {
        QFETCH(QString, phrase);
        QFETCH(bool, fold);
        QFETCH(bool, words);
        QFETCH(QStringList, rows);
        TMainFrm window(AppDir());
        // setChecked emits toggled but not triggered, so the search has to follow the checked
        // state and not a click on the entry.
        Action(window, kFoldEntry)->setChecked(fold);
        Action(window, kWordsEntry)->setChecked(words);
        Child<QLineEdit>(window, "Edit1")->setText(phrase);
        window.SpeedButton1Click();
        QCOMPARE(RowTexts(window), rows);
        // The label repeats the phrase as typed, neither folded nor stripped of its quotation
        // marks. The arg calls are chained, so a phrase holding a marker such as %2 would break
        // the expected text.
        QCOMPARE(Child<QLabel>(window, "licznik")->text(),
                 QStringLiteral("Wyszukane z wyrażeniem: \"%1\", w liczbie: %2").arg(phrase).arg(rows.size()));
    }

    // Just the value 1 switches an entry on, written as 1, $1 or 0x1; 0, 2, -1, text and an empty
    // value leave it off. Section and key names match without regard to case, and a key in another
    // section does not count.
    void theSettingsAreReadByTheIntegerRule_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<bool>("words");
        QTest::newRow("no file") << QByteArray() << false << false;
        QTest::newRow("no key") << QByteArray("[konfiguracja]\r\nWyniki-height=90\r\n") << false << false;
        QTest::newRow("1") << QByteArray("[konfiguracja]\r\nfold_polish=1\r\n") << true << false;
        QTest::newRow("hex 1") << QByteArray("[Konfiguracja]\r\nFOLD_POLISH = $1\r\n") << true << false;
        QTest::newRow("0") << QByteArray("[konfiguracja]\r\nfold_polish=0\r\n") << false << false;
        QTest::newRow("2") << QByteArray("[konfiguracja]\r\nfold_polish=2\r\n") << false << false;
        QTest::newRow("-1") << QByteArray("[konfiguracja]\r\nfold_polish=-1\r\n") << false << false;
        QTest::newRow("text") << QByteArray("[konfiguracja]\r\nfold_polish=tak\r\n") << false << false;
        QTest::newRow("other section") << QByteArray("[MainFrm]\r\nfold_polish=1\r\n") << false << false;
        QTest::newRow("words 1") << QByteArray("[konfiguracja]\r\nall_words=1\r\n") << false << true;
        QTest::newRow("words 0x1, fold 0") << QByteArray("[konfiguracja]\r\nfold_polish=0\r\nALL_WORDS=0x1\r\n") << false
                                           << true;
        QTest::newRow("words 2") << QByteArray("[konfiguracja]\r\nall_words=2\r\nfold_polish=1\r\n") << true << false;
        QTest::newRow("words empty") << QByteArray("[konfiguracja]\r\nall_words=\r\n") << false << false;
    }

    void theSettingsAreReadByTheIntegerRule()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, fold);
        QFETCH(bool, words);
        // The file has to exist before the window is built, as the entries are compared right
        // after the constructor. An empty config stands for no file at all.
        if (!config.isEmpty())
            Folder().WriteConfig(config.toStdString());
        TMainFrm window(AppDir());
        QCOMPARE(Action(window, kFoldEntry)->isChecked(), fold);
        QCOMPARE(Action(window, kWordsEntry)->isChecked(), words);
    }

    // A file written before the entries existed gains only their lines, and
    // the next start finds the entries as they were left.
    void aConfirmedCloseSavesThemAndAnOldFileGainsTheirLines()
    {
        {
            // The inner block destroys this window before another one opens on the same folder.
            TMainFrm window(AppDir());
            window.show();
            QVERIFY(window.close());
        }
        const QByteArray written = Bytes(Folder().ConfigFile());
        QVERIFY(written.contains("[konfiguracja]\r\nWyniki-height=100\r\nfold_polish=0\r\nall_words=0\r\n"));
        QByteArray old = written;
        // Cutting both lines out of a freshly saved file gives one as it was before the entries
        // existed, with the other settings untouched.
        old.replace("fold_polish=0\r\nall_words=0\r\n", "");
        Folder().WriteConfig(old.toStdString());
        {
            TMainFrm window(AppDir());
            window.show();
            QVERIFY(!Action(window, kFoldEntry)->isChecked());
            QVERIFY(!Action(window, kWordsEntry)->isChecked());
            // trigger flips the entry as a click does, so the close below has to save all_words=1.
            Action(window, kWordsEntry)->trigger();
            QVERIFY(window.close());
        }
        // Built from the old file and not from the new one, so any other byte changed by the save
        // makes the comparison fail.
        QByteArray expected = old;
        expected.replace("Wyniki-height=100\r\n", "Wyniki-height=100\r\nfold_polish=0\r\nall_words=1\r\n");
        QCOMPARE(Bytes(Folder().ConfigFile()), expected);
        TMainFrm restarted(AppDir());
        QVERIFY(!Action(restarted, kFoldEntry)->isChecked());
        QVERIFY(Action(restarted, kWordsEntry)->isChecked());
    }

private:
    // The members are destroyed in reverse order: the message doubles go first, then the folder.
    struct Fixture {
        explicit Fixture(const QStringList& quotes) : folder(quotes) {}
        AppFolder folder;
        DesktopDoubles messages;
    };

    // Valid just between init and cleanup; outside them the optional is empty and must not be
    // dereferenced.
    const AppFolder& Folder() const { return m_fixture->folder; }
    std::string AppDir() const { return Folder().Path(); }

    std::optional<Fixture> m_fixture;
};

ZYNOR_WINDOW_TEST_MAIN(SearchOptionsTest)

#include "searchoptions_test.moc"
