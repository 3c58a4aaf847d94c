#include "ui/abfrm.h"

#include "core/identity.h"
#include "tests/support/desktopdoubles.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <string>
#include <vector>

class AboutBoxTest final : public QObject {
    Q_OBJECT

private slots:
    // No test hands anything to the real desktop.
    void init() { m_desktop.emplace(); }
    void cleanup() { m_desktop.reset(); }

    void looksAsDesigned()
    {
        zynor::Tabout about;
        QCOMPARE(about.objectName(), QString("about"));
        QCOMPARE(about.windowTitle(), QString::fromUtf8("O autorach:"));
        QCOMPARE(about.size(), QSize(331, 283));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(about.findChild<QLabel*>("Label1")->font().bold());
        QVERIFY(about.findChild<QLabel*>("Label4")->font().bold());
        QCOMPARE(about.findChild<QLabel*>("Label6")->text(), QString("seria BRINO Software 2003"));
        QCOMPARE(about.findChild<QLabel*>("Label6")->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(about.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
        QVERIFY(about.findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("Licencja MIT"));
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"})
            QVERIFY2(!about.findChild<QToolButton*>(name)->icon().isNull(), name);
    }

    // The licence has the focus first; Tab goes on to the link, OK and the
    // mail buttons and back.
    void onlyTheMailButtonsHaveTooltipsAndTabReachesEveryControl()
    {
        zynor::Tabout about;
        QStringList withTooltip;
        for (QWidget* child : about.findChildren<QWidget*>()) {
            if (!child->objectName().isEmpty() && !child->toolTip().isEmpty())
                withTooltip << child->objectName() + "=" + child->toolTip();
        }
        withTooltip.sort();
        QCOMPARE(withTooltip, (QStringList{"SpeedButton2=Napisz", "SpeedButton3=Napisz", "SpeedButton4=Napisz"}));

        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QStringList visited;
        for (int i = 0; i < 6; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, (QStringList{"Memo1", "Label6", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                       "SpeedButton4"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Memo1"));

        // Space on a mail button and Enter on the link open them.
        QTest::keyClick(&about, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("SpeedButton4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        about.findChild<QWidget*>("Label6")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_desktop->opened, (std::vector<std::string>{"mailto:" + std::string(zynor::ProgramAuthorMail),
                                                                std::string(zynor::MakerSiteUrl)}));
    }

    void centredFirstThenKeepsWhereItWasClosed()
    {
        zynor::Tabout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(about.pos(), area.center() - QPoint(about.width() / 2, about.height() / 2));
        QCOMPARE(QApplication::focusWidget(), about.findChild<QWidget*>("Memo1"));

        about.move(40, 30);
        about.findChild<QToolButton*>("SpeedButton1")->click();
        QVERIFY(!about.isVisible());
        about.show();
        QCOMPARE(about.pos(), QPoint(40, 30));
    }

    void escapeLeavesItOpenOkAndTitleBarCloseIt()
    {
        zynor::Tabout about;
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(about.findChild<QWidget*>("Memo1"), Qt::Key_Escape);
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isVisible());

        QTest::keyClick(about.findChild<QWidget*>("Memo1"), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!about.isVisible()); // a mnemonic clicks after a short animation

        about.show();
        QVERIFY(about.close());
        QVERIFY(!about.isVisible());
    }

    void linksGoToTheDesktop()
    {
        zynor::Tabout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        about.findChild<QToolButton*>("SpeedButton2")->click();
        about.findChild<QToolButton*>("SpeedButton3")->click();
        about.findChild<QToolButton*>("SpeedButton4")->click();
        QTest::mouseClick(about.findChild<QLabel*>("Label6"), Qt::LeftButton);
        QTest::mouseClick(about.findChild<QLabel*>("Label5"), Qt::LeftButton);
        const std::vector<std::string> expected{
            "mailto:" + std::string(zynor::DatabaseAuthorMail1),
            "mailto:" + std::string(zynor::DatabaseAuthorMail2),
            "mailto:" + std::string(zynor::ProgramAuthorMail),
            std::string(zynor::MakerSiteUrl),
        };
        QCOMPARE(m_desktop->opened, expected);
        QVERIFY(about.isVisible());
        QVERIFY(m_desktop->asked.empty());

        // Nothing takes mail: the box says which address it could not open.
        m_desktop->failing = {expected[2]};
        about.findChild<QToolButton*>("SpeedButton4")->click();
        QCOMPARE(m_desktop->asked.size(), std::size_t{1});
        QCOMPARE(m_desktop->asked[0].text, "Nie można otworzyć adresu:\n" + expected[2]);
    }

private:
    std::optional<zynor::test::DesktopDoubles> m_desktop;
};

QTEST_MAIN(AboutBoxTest)
#include "abfrm_test.moc"
