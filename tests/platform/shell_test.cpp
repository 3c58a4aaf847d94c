#include "platform/shell.h"
#include "tests/support/platformhooks.h"

#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

class ShellTest final : public QObject {
    Q_OBJECT

private slots:
    void targetUrl_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("expected");
        QTest::newRow("web address kept as written")
            << "https://www.brino.example/zynor/" << QUrl("https://www.brino.example/zynor/");
        QTest::newRow("mail target")
            << "mailto:baza@brino.example" << QUrl("mailto:baza@brino.example");
        QTest::newRow("local path with Polish letters becomes a file URL")
            << QString::fromUtf8("/tmp/zażółć gęślą/dane/pomoc/pomoc.htm")
            << QUrl::fromLocalFile(QString::fromUtf8("/tmp/zażółć gęślą/dane/pomoc/pomoc.htm"));
    }

    void targetUrl()
    {
        QFETCH(QString, target);
        QFETCH(QUrl, expected);
        const QUrl url = zynor::TargetUrl(target.toStdString());
        QCOMPARE(url, expected);
        QVERIFY(url.isValid());
    }

    void mailTargetPrefixesTheAddress()
    {
        QCOMPARE(zynor::MailTarget("zynor@brino.example"), std::string("mailto:zynor@brino.example"));
    }

    void hookRecordsInsteadOfOpening()
    {
        zynor::test::TargetRecorder desktop;
        zynor::OpenTarget("https://www.brino.example");
        zynor::OpenTarget("/nonexistent/pomoc.htm");
        QCOMPARE(desktop.opened, (std::vector<std::string>{"https://www.brino.example", "/nonexistent/pomoc.htm"}));
    }
};

QTEST_GUILESS_MAIN(ShellTest)
#include "shell_test.moc"
