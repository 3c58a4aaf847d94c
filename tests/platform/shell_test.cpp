#include "platform/shell.h"
#include "tests/support/environmentguard.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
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

    // xdg-open gets the target as a URL, and its exit status tells whether
    // anything took it: failed runs once, and only then.
    void aTargetNothingTookIsReported_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failures");
        QTest::newRow("opened") << 0 << 0;
        QTest::newRow("no program for the kind of file") << 3 << 1;
        QTest::newRow("the program failed") << 4 << 1;
    }

    void aTargetNothingTookIsReported()
    {
        QFETCH(int, status);
        QFETCH(int, failures);
        const zynor::test::TempFolder bin("zynor-bin");
        zynor::test::WriteBytes(bin.File("xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\nexit " +
                                                          std::to_string(status) + "\n");
        std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
        const zynor::test::EnvironmentGuard path("PATH", bin.Path() + ":" + qgetenv("PATH").toStdString());

        int failed = 0;
        zynor::OpenTarget(std::string("/tmp/zażółć/pomoc.htm"), [&] { ++failed; });
        // Watched until xdg-open ends.
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<QTimer*>().isEmpty());
        QCOMPARE(failed, failures);
        QCOMPARE(zynor::test::ReadBytes(bin.File("asked")), std::string("file:///tmp/za%C5%BC%C3%B3%C5%82%C4%87/pomoc.htm"));
    }
};

QTEST_GUILESS_MAIN(ShellTest)
#include "shell_test.moc"
