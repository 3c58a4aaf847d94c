// "Cytat dnia przy logowaniu" in the menu "Zynor": the autostart file it
// writes and removes in the user's configuration folder, the check mark that
// follows the file, and the message when the file cannot be written.

#include "tests/support/desktopdoubles.h"
#include "tests/support/environmentguard.h"
#include "tests/support/tempfolder.h"
#include "tests/support/windowdriver.h"
#include "ui/mainfrm.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <optional>

using namespace zynor;
using namespace zynor::test;

namespace {

const char kEntry[] = "CytatDniaPrzyLogowaniu1";

} // namespace

// Each test gets its own configuration folder through XDG_CONFIG_HOME, so the autostart file is
// written and looked up there and not in the real home of whoever runs the tests. Windows are
// locals of the test functions and are gone before cleanup() takes the folders away.
class LoginQuotationTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture.emplace(QStringList{QStringLiteral("Kto pyta, nie błądzi.")});
        m_fixture->messages.answers.assign(8, MessageAnswer::Yes);
    }

    void cleanup() { m_fixture.reset(); }

    void theEntryWritesAndRemovesTheAutostartFile()
    {
        TMainFrm window(AppDir());
        QAction* entry = Action(window, kEntry);
        QCOMPARE(entry->text(), QStringLiteral("Cytat dnia przy &logowaniu"));
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        // What a screen reader says of it.
        QMenu* menu = window.menuBar()->actions().at(0)->menu();
        // The accessible name must come without the mnemonic mark: "przy &logowaniu" in the
        // entry's text is read out as "przy logowaniu".
        QAccessibleInterface* menuNode = QAccessible::queryAccessibleInterface(menu);
        QStringList names;
        for (int i = 0; i < menuNode->childCount(); ++i)
            names << menuNode->child(i)->text(QAccessible::Name);
        QVERIFY2(names.contains(QStringLiteral("Cytat dnia przy logowaniu")), qPrintable(names.join(u'|')));

        // On a checkable action trigger() flips the mark as well as running the command, so the
        // first call writes the file and the second removes it.
        entry->trigger();
        const std::string entryFile = AutostartFile();
        QVERIFY(entry->isChecked());
        const std::string written = ReadBytes(entryFile);
        // The newline in the searched text pins these options to the end of their line; the
        // leading space separates them from what stands before.
        QVERIFY2(written.find(" -d --powiadom\n") != std::string::npos, written.c_str());

        entry->trigger();
        QVERIFY(!entry->isChecked());
        QVERIFY(!QFile::exists(QString::fromStdString(entryFile)));
        QVERIFY(m_fixture->messages.asked.empty());
    }

    void theCheckMarkIsReadFromTheDiskWhenTheMenuOpens()
    {
        TMainFrm window(AppDir());
        QAction* entry = Action(window, kEntry);
        QMenu* menu = window.menuBar()->actions().at(0)->menu();
        // Written by another window, or by hand, while this one was open.
        QDir().mkpath(QString::fromStdString(m_fixture->config.File("autostart")));
        // The header alone is enough: the mark depends on the file being there, not on a complete
        // entry in it.
        WriteBytes(AutostartFile(), "[Desktop Entry]\n");
        // Emitting the signal runs the menu's refresh at once, without showing the menu.
        emit menu->aboutToShow();
        QVERIFY(entry->isChecked());
        QFile::remove(QString::fromStdString(AutostartFile()));
        emit menu->aboutToShow();
        QVERIFY(!entry->isChecked());
    }

    void aFileThatCannotBeWrittenIsToldAndTheMarkStaysOff()
    {
        TMainFrm window(AppDir());
        // A file where the folder should be: no one can write there.
        WriteBytes(m_fixture->config.File("autostart"), "");
        QAction* entry = Action(window, kEntry);
        entry->trigger();
        // trigger() has already flipped the mark on by itself, so the failed write must have
        // turned it back off.
        QVERIFY(!entry->isChecked());
        QCOMPARE(m_fixture->messages.asked.size(), std::size_t(1));
        const MessageRequest& told = m_fixture->messages.asked.front();
        QCOMPARE(told.icon, MessageIcon::Stop);
        // The message names the full path of the file, not just the folder that blocked it.
        QCOMPARE(QString::fromStdString(told.text),
                 QStringLiteral("Nie można zapisać pliku ") + QString::fromStdString(AutostartFile()) +
                     QStringLiteral(". Cytat dnia przy logowaniu nie zostanie włączony."));
    }

private:
    struct Fixture {
        explicit Fixture(const QStringList& quotes)
            : folder(quotes), configHome("XDG_CONFIG_HOME", config.Path())
        {
        }
        // config must be declared before configHome: members are built in declaration order,
        // whatever the initializer list says, and configHome takes its value from config.Path().
        // On the way out the guard is then destroyed while the folder still exists.
        TempFolder config;
        AppFolder folder;
        EnvironmentGuard configHome;
        DesktopDoubles messages;
    };

    std::string AppDir() const { return m_fixture->folder.Path(); }
    std::string AutostartFile() const { return m_fixture->config.File("autostart/zynor-cytat-dnia.desktop"); }

    std::optional<Fixture> m_fixture;
};

ZYNOR_WINDOW_TEST_MAIN(LoginQuotationTest)
#include "loginquotation_test.moc"
