#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <string>

using namespace zynor;

namespace {

// "Zażółć gęślą jaźń" and "ŹDŹBŁO" in Windows-1250.
const std::string kPolish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
const std::string kCapitals = "\x8F" "D\x8F" "B\xA3O";

} // namespace

class ClipboardTest final : public QObject {
    Q_OBJECT

private slots:
    void clipboardHoldsBytesAndUnicode()
    {
        SetClipboardCp1250(kPolish + "\r\n" + kCapitals + "\r\n");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QCOMPARE(data->data(QString::fromLatin1(kCp1250TextMime)),
                 QByteArray::fromStdString(kPolish + "\r\n" + kCapitals + "\r\n"));
        QCOMPARE(data->text(), QStringLiteral("Zażółć gęślą jaźń\r\nŹDŹBŁO\r\n"));
        // What another program gets when it asks for text: UTF-8, made then.
        QCOMPARE(data->data(QStringLiteral("text/plain")), QStringLiteral("Zażółć gęślą jaźń\r\nŹDŹBŁO\r\n").toUtf8());
        QVERIFY(data->formats().contains(QString::fromLatin1(kCp1250TextMime)));
    }

    void emptyCopyClearsTheClipboard()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("poprzedni"));
        SetClipboardCp1250(std::string());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QVERIFY(data->hasText());
        QCOMPARE(data->text(), QString());
        QCOMPARE(data->data(QString::fromLatin1(kCp1250TextMime)), QByteArray());
    }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
