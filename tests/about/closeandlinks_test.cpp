#include "core/identity.h"
#include "core/scan.h"
#include "platform/messagebox.h"
#include "platform/shell.h"
#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/scanwiring.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using zynor::MessageAnswer;
using zynor::MessageButtons;
using zynor::MessageIcon;
using zynor::MessageRequest;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The sections of an INI text in file order, and the keys of one section.
QStringList Sections(const QByteArray& ini)
{
    QStringList sections;
    for (const QByteArray& line : ini.split('\n'))
        if (line.trimmed().startsWith('['))
            sections << QString::fromLatin1(line.trimmed());
    return sections;
}

QStringList Keys(const QByteArray& ini, const QByteArray& section)
{
    QStringList keys;
    bool inside = false;
    for (const QByteArray& raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inside = line == "[" + section + "]";
        else if (inside && line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')));
    }
    return keys;
}

QByteArray Value(const QByteArray& ini, const QByteArray& section, const QByteArray& key)
{
    bool inside = false;
    for (const QByteArray& raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inside = line == "[" + section + "]";
        else if (inside && line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class CloseAndLinksTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath("dane/cytaty"));
        WriteBytes(DataPath("cytaty/cytaty.dbc"), "Ala ma kota.\r\nKot ma Ale.\r\n\r\n");
        m_questions.clear();
        m_answers.clear();
        m_reports.clear();
        m_opened.clear();
        zynor::SetMessageHook([this](const MessageRequest& request) {
            m_questions.push_back(request);
            if (m_answers.empty())
                return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
            const MessageAnswer answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        zynor::SetExceptionReportHook([this](const std::string& text) { m_reports.push_back(text); });
        zynor::SetOpenTargetHook([this](const std::string& target) { m_opened.push_back(target); });
    }

    void cleanup()
    {
        zynor::SetMessageHook({});
        zynor::SetExceptionReportHook({});
        zynor::SetOpenTargetHook({});
        if (QFile::exists(ConfigFile()))
            chmod(QFile::encodeName(ConfigFile()).constData(), 0644);
        m_dir.reset();
    }

    void busyRefusesWithAPlainMessageAndWritesNothing()
    {
        auto window = MakeWindow();
        zynor::StatusBarBusyMarker busy(*window->findChild<QStatusBar*>("StatusBar1"));
        busy.SetText(zynor::kBusyText);
        QVERIFY(!window->close());
        QVERIFY(!window->close());
        busy.SetText("");

        QCOMPARE(m_questions.size(), std::size_t{2});
        for (const MessageRequest& request : m_questions) {
            QCOMPARE(request.caption, zynor::ApplicationTitle().toStdString());
            QCOMPARE(request.text, std::string("Program pracuje ..."));
            QVERIFY(request.icon == MessageIcon::None);
            QVERIFY(request.buttons == MessageButtons::Ok);
        }
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(ConfigFile()));
    }

    void answeringNoWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("no configuration file") << QByteArray();
        QTest::newRow("configuration file kept byte for byte")
            << QByteArray("; mine\r\n[MainFrm]\r\nleft=5\r\n[inne]\r\nx = 1 \r\n");
    }

    void answeringNoWritesNothing()
    {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            WriteBytes(ConfigFile(), before);
        auto window = MakeWindow();
        m_answers = {MessageAnswer::No};
        QVERIFY(!window->close());

        QCOMPARE(m_questions.size(), std::size_t{1});
        QCOMPARE(m_questions[0].caption, std::string("Pytanie:"));
        QCOMPARE(m_questions[0].text, std::string("Zakończyć pracę programu?"));
        QVERIFY(m_questions[0].icon == MessageIcon::Question);
        QVERIFY(m_questions[0].buttons == MessageButtons::YesNo);
        QVERIFY(window->isVisible());
        QCOMPARE(QFile::exists(ConfigFile()), !before.isEmpty());
        QCOMPARE(ReadBytes(ConfigFile()), before);
    }

    void answeringYesWritesTheFourGroupsInOrderAndCloses()
    {
        WriteBytes(ConfigFile(), "[konfiguracja]\r\nWyniki-height=77\r\n");
        auto window = MakeWindow();
        window->setGeometry(200, 150, 640, 540);
        m_answers = {MessageAnswer::Yes};
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(m_reports.empty());

        const QByteArray ini = ReadBytes(ConfigFile());
        QCOMPARE(Sections(ini), (QStringList{"[konfiguracja]", "[MainFrm]", "[Wyniki_font]", "[LOOpa_font]"}));
        QCOMPARE(Keys(ini, "MainFrm"), (QStringList{"left", "top", "width", "height", "window_state"}));
        QCOMPARE(Value(ini, "MainFrm", "width"), QByteArray::number(window->width()));
        QCOMPARE(Value(ini, "MainFrm", "window_state"), QByteArray("0"));
        QCOMPARE(Value(ini, "konfiguracja", "Wyniki-height"), QByteArray("77"));
        const QStringList fontKeys{"face", "size", "color", "bold", "italic", "underline"};
        QCOMPARE(Keys(ini, "Wyniki_font"), fontKeys);
        QCOMPARE(Keys(ini, "LOOpa_font"), fontKeys);
    }

    void maximizedWindowWritesNoWidthOrHeight()
    {
        auto window = MakeWindow();
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        m_answers = {MessageAnswer::Yes};
        QVERIFY(window->close());

        const QByteArray ini = ReadBytes(ConfigFile());
        QCOMPARE(Keys(ini, "MainFrm"), (QStringList{"left", "top", "window_state"}));
        QCOMPARE(Value(ini, "MainFrm", "window_state"), QByteArray("2"));
    }

    void readOnlyFileIsReportedAndTheWindowStaysOpen()
    {
        const QByteArray before("[MainFrm]\r\nleft=1\r\n");
        WriteBytes(ConfigFile(), before);
        QVERIFY(chmod(QFile::encodeName(ConfigFile()).constData(), 0444) == 0);
        auto window = MakeWindow();
        m_answers = {MessageAnswer::Yes};
        QVERIFY(!window->close());

        const std::string path = QFile::encodeName(ConfigFile()).toStdString();
        QCOMPARE(m_reports, std::vector<std::string>{"Unable to write to " + path + "."});
        QVERIFY(window->isVisible());
        QCOMPARE(ReadBytes(ConfigFile()), before);

        // The next attempt asks again, and a writable file then takes it all.
        QVERIFY(chmod(QFile::encodeName(ConfigFile()).constData(), 0644) == 0);
        m_answers = {MessageAnswer::Yes};
        QVERIFY(window->close());
        QCOMPARE(m_questions.size(), std::size_t{2});
        QCOMPARE(Sections(ReadBytes(ConfigFile())).size(), 4);
    }

    void closeAllowedInsideAScanWaitsForTheScanToEnd()
    {
        // A long collection, so the scan runs the event loop many times.
        QByteArray lines;
        for (int i = 0; i < 30000; ++i)
            lines += "Cytat numer " + QByteArray::number(i) + "\r\n";
        WriteBytes(DataPath("cytaty/cytaty.dbc"), lines + "\r\n");
        zynor::TMainFrm::SetPumpIntervalMs(0);
        auto window = MakeWindow();
        auto* statusBar = window->findChild<QStatusBar*>("StatusBar1");
        bool closedInside = false;
        bool visibleAfterClose = false;
        int rowsWhenAsked = -1;
        QTimer::singleShot(0, window.get(), [&] {
            // As when a nested scan has cleared the marker of the one still running.
            zynor::StatusBarBusyMarker(*statusBar).SetText("");
            m_answers = {MessageAnswer::Yes};
            rowsWhenAsked = window->Results().rowCount();
            closedInside = window->close();
            visibleAfterClose = window->isVisible();
        });
        window->SpeedButton3Click();
        zynor::TMainFrm::SetPumpIntervalMs(10);

        QVERIFY(rowsWhenAsked >= 0);
        QVERIFY(rowsWhenAsked < 30000);
        QVERIFY(!closedInside);
        QVERIFY(visibleAfterClose);
        QCOMPARE(window->Results().rowCount(), 30000);
        QVERIFY(!window->isVisible());
        QCOMPARE(m_questions.size(), std::size_t{1});
        QCOMPARE(Sections(ReadBytes(ConfigFile())).size(), 4);
    }

    void linksGoToTheDesktop_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        const QString site = QString::fromUtf8(zynor::MakerSiteUrl.data(), zynor::MakerSiteUrl.size());
        QTest::newRow("Strona WWW button") << "SpeedButton4" << site;
        QTest::newRow("BRINO Software On-Line") << "BRINOSoftware1" << site;
        QTest::newRow("Strona WWW programu")
            << "StronaWWWprogramu1"
            << QString::fromUtf8(zynor::ProgramPageUrl.data(), zynor::ProgramPageUrl.size());
        QTest::newRow("Pomoc opens the help page in the data folder") << "Pomoc1" << "<appdir>dane/pomoc/pomoc.htm";
    }

    void linksGoToTheDesktop()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        auto window = MakeWindow();
        if (auto* button = window->findChild<QToolButton*>(control))
            button->click();
        else
            window->findChild<QAction*>(control)->trigger();
        expected.replace("<appdir>", QString::fromStdString(window->AppDir()));
        QCOMPARE(m_opened, std::vector<std::string>{expected.toStdString()});
        QCOMPARE(window->AppDir(), QFile::encodeName(m_dir->path()).toStdString() + "/");
        QVERIFY(m_questions.empty());
    }

    void updateAsksFirstAndOpensOnlyOnYes()
    {
        auto window = MakeWindow();
        QAction* update = window->findChild<QAction*>("Uaktualnijprogram1");
        m_answers = {MessageAnswer::No, MessageAnswer::Yes};
        update->trigger();
        QVERIFY(m_opened.empty());
        update->trigger();
        QCOMPARE(m_opened, std::vector<std::string>{std::string(zynor::UpdatePageUrl)});

        QCOMPARE(m_questions.size(), std::size_t{2});
        QCOMPARE(m_questions[0].caption, std::string("Pytanie:"));
        QCOMPARE(m_questions[0].text, std::string("Czy jesteś teraz połączony z Internetem?"));
        QVERIFY(m_questions[0].icon == MessageIcon::Question);
        QVERIFY(m_questions[0].buttons == MessageButtons::YesNo);
    }

    void bothAboutCommandsShowTheOneAboutBoxModally()
    {
        auto window = MakeWindow();
        auto* about = new zynor::Tabout(window.get());
        std::vector<QWidget*> shown;
        const auto closeWhenShown = [&] {
            QTimer::singleShot(0, window.get(), [&] {
                shown.push_back(QApplication::activeModalWidget());
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->findChild<QToolButton*>("SpeedButton1")->click();
            });
        };
        closeWhenShown();
        window->findChild<QToolButton*>("SpeedButton5")->click();
        closeWhenShown();
        window->findChild<QAction*>("Oautorach1")->trigger();

        QCOMPARE(shown, (std::vector<QWidget*>{about, about}));
        QVERIFY(!about->isVisible());
        QVERIFY(window->isVisible());
    }

    void helpPageIsWindows1250AndSaysSo()
    {
        const QByteArray page = ReadBytes(QStringLiteral(ZYNOR_APP_DIR "/dane/pomoc/pomoc.htm"));
        QVERIFY(page.contains("<meta charset=\"windows-1250\">"));
        QVERIFY(page.contains("Pomoc"));
        QVERIFY(page.contains("zynor-import"));
        QVERIFY(page.contains("\xb3"));     // ł as Windows-1250 has it
        QVERIFY(!page.contains("\xc5\x82")); // ł as UTF-8 has it
    }

private:
    std::unique_ptr<zynor::TMainFrm> MakeWindow()
    {
        auto window = std::make_unique<zynor::TMainFrm>(QFile::encodeName(m_dir->path()).toStdString() + "/");
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        return window;
    }

    QString DataPath(const QString& relative) const { return m_dir->path() + "/dane/" + relative; }
    QString ConfigFile() const { return DataPath("konfiguracja.ini"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<MessageRequest> m_questions;
    std::deque<MessageAnswer> m_answers;
    std::vector<std::string> m_reports;
    std::vector<std::string> m_opened;
};

QTEST_MAIN(CloseAndLinksTest)
#include "closeandlinks_test.moc"
