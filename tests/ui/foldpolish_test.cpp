// The menu entry "Szukaj bez polskich znaków": where it stands, how the
// keyboard reaches it, what the search does with it, and the setting that
// keeps it from one run to the next.

#include "platform/messagebox.h"
#include "tests/support/platformhooks.h"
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

// The search rows below refer to these by index, so their order and spelling matter. The first two
// hold the same word in small and capital Polish letters, the third spells it without them, and
// the last matches none of the phrases searched for.
const QStringList kQuotes = {
    QStringLiteral("Miłość cierpliwa jest."),
    QStringLiteral("MIŁOŚĆ nie zazdrości."),
    QStringLiteral("milosc bez ogonków"),
    QStringLiteral("Łódź płynie po rzece."),
    QStringLiteral("Kto pyta, nie błądzi."),
};

QByteArray Bytes(const std::string& path) { return QByteArray::fromStdString(ReadBytes(path)); }

} // namespace

class FoldPolishTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so a
    // configuration written for one row is gone by the next.
    void init()
    {
        m_fixture.emplace(kQuotes);
        // Every question of these tests (the close) is answered Yes.
        m_fixture->messages.answers.assign(8, MessageAnswer::Yes);
    }

    void cleanup() { m_fixture.reset(); }

    void theEntryStandsBetweenCopyAndEndAndStartsOff()
    {
        TMainFrm window(AppDir());
        // The entries are taken from the first menu of the bar, so moving that menu breaks this
        // test too.
        const QList<QAction*> entries = window.menuBar()->actions().at(0)->menu()->actions();
        QStringList names;
        for (const QAction* entry : entries)
            names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        QCOMPARE(names, (QStringList{"Uaktualnijprogram1", "-", "Zapiszzaznaczonedopliku1", "Drukujzaznaczone2",
                                     "Kopiujzaznaczone2", "-", "SzukajBezPolskich1", "-", "Zakoczprogram1"}));
        QAction* entry = Entry(window);
        QCOMPARE(entry->text(), QStringLiteral("Szukaj &bez polskich znaków"));
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        // There is no shortcut of its own; the "&b" in the text is what the next test relies on
        // after Alt+Z.
        QVERIFY(entry->shortcut().isEmpty());
    }

    void altZThenBTogglesIt()
    {
        const auto window = ShownWindow(Folder());
        QVERIFY(window);
        // The entry starts off, so the first round must switch it on and the second off again.
        for (const bool expected : {true, false}) {
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::AltModifier);
            // The popup opens and closes through the event loop, hence the waiting checks. B has
            // to go to the popup, and the popup must be gone before the next Alt+Z.
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_B);
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            QCOMPARE(Entry(*window)->isChecked(), expected);
        }
    }

    void theSearchFollowsTheEntry_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("rows");
        // "Miłość" differs from "milosc" in ł, ś and ć, which stay distinct while the entry is
        // off, so only the third quotation is found.
        QTest::newRow("off: only a to z fold") << QStringLiteral("milosc") << false << QStringList{kQuotes[2]};
        QTest::newRow("on: typed plain") << QStringLiteral("milosc") << true
                                         << QStringList{kQuotes[0], kQuotes[1], kQuotes[2]};
        QTest::newRow("on: pasted in capitals") << QStringLiteral("ŁÓDŹ") << true << QStringList{kQuotes[3]};
        // "Łódź" in the fourth quotation has a small ó and ź. With the entry off, D still equals
        // d, but Ó and Ź do not equal ó and ź, so nothing is found.
        QTest::newRow("off: capitals find only capitals") << QStringLiteral("ŁÓDŹ") << false << QStringList{};
        QTest::newRow("on: empty lists all") << QString() << true << kQuotes;
    }

    void theSearchFollowsTheEntry()
    {
        QFETCH(QString, phrase);
        QFETCH(bool, on);
        QFETCH(QStringList, rows);
        TMainFrm window(AppDir());
        Entry(window)->setChecked(on);
        Child<QLineEdit>(window, "Edit1")->setText(phrase);
        window.SpeedButton1Click();
        QCOMPARE(RowTexts(window), rows);
        // For "milosc" with the entry on, the label must end in "w liczbie: 3", the same number as
        // the rows listed.
        QCOMPARE(Child<QLabel>(window, "licznik")->text(),
                 QStringLiteral("Wyszukane z wyrażeniem: \"%1\", w liczbie: %2").arg(phrase).arg(rows.size()));
    }

    // Only a value that reads as the integer 1 switches the entry on; 2, -1 and a word leave it
    // off. "$1" counts as hexadecimal 1, and neither letter case nor spaces around "=" matter.
    void theSettingIsReadByTheIntegerRule_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("on");
        // An empty array stands for no file at all: the test then skips writing one.
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("no key") << QByteArray("[konfiguracja]\r\nWyniki-height=90\r\n") << false;
        QTest::newRow("1") << QByteArray("[konfiguracja]\r\nfold_polish=1\r\n") << true;
        QTest::newRow("hex 1") << QByteArray("[Konfiguracja]\r\nFOLD_POLISH = $1\r\n") << true;
        QTest::newRow("0") << QByteArray("[konfiguracja]\r\nfold_polish=0\r\n") << false;
        QTest::newRow("2") << QByteArray("[konfiguracja]\r\nfold_polish=2\r\n") << false;
        QTest::newRow("-1") << QByteArray("[konfiguracja]\r\nfold_polish=-1\r\n") << false;
        QTest::newRow("text") << QByteArray("[konfiguracja]\r\nfold_polish=tak\r\n") << false;
        QTest::newRow("other section") << QByteArray("[MainFrm]\r\nfold_polish=1\r\n") << false;
    }

    void theSettingIsReadByTheIntegerRule()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, on);
        if (!config.isEmpty())
            Folder().WriteConfig(config.toStdString());
        TMainFrm window(AppDir());
        QCOMPARE(Entry(window)->isChecked(), on);
    }

    // A file written before the entry existed gains only its line, and the
    // next start finds the entry as it was left.
    void aConfirmedCloseSavesItAndAnOldFileGainsOneLine()
    {
        {
            // The inner block destroys the window before the file is read. close() returns true
            // only if the window accepts it, which the Yes from init() allows.
            TMainFrm window(AppDir());
            window.show();
            QVERIFY(window.close());
        }
        const QByteArray written = Bytes(Folder().ConfigFile());
        QVERIFY(written.contains("[konfiguracja]\r\nWyniki-height=100\r\nfold_polish=0\r\n"));
        QByteArray old = written;
        // Taking the line out of a file just written gives one that differs from a current file in
        // nothing else.
        old.replace("fold_polish=0\r\n", "");
        Folder().WriteConfig(old.toStdString());
        {
            TMainFrm window(AppDir());
            window.show();
            QVERIFY(!Entry(window)->isChecked());
            // trigger() acts like a click and flips the mark from off to on, so the close has to
            // save 1.
            Entry(window)->trigger();
            QVERIFY(window.close());
        }
        QByteArray expected = old;
        expected.replace("Wyniki-height=100\r\n", "Wyniki-height=100\r\nfold_polish=1\r\n");
        // Comparing all bytes proves more than the new line's presence: the other lines, their
        // order and the CRLF ends must be untouched.
        QCOMPARE(Bytes(Folder().ConfigFile()), expected);
        TMainFrm restarted(AppDir());
        QVERIFY(Entry(restarted)->isChecked());
    }

private:
    // Members are destroyed in reverse order, so the recorder goes before the folder.
    struct Fixture {
        explicit Fixture(const QStringList& quotes) : folder(quotes) {}
        AppFolder folder;
        MessageRecorder messages;
    };

    // Valid only between init() and cleanup(), as it dereferences the optional without a check.
    const AppFolder& Folder() const { return m_fixture->folder; }
    std::string AppDir() const { return Folder().Path(); }
    static QAction* Entry(const TMainFrm& window) { return Action(window, "SzukajBezPolskich1"); }

    std::optional<Fixture> m_fixture;
};

ZYNOR_WINDOW_TEST_MAIN(FoldPolishTest)

#include "foldpolish_test.moc"
