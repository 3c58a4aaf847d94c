#include "platform/printers.h"

#include "tests/support/pdftextprinter.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <string>

using namespace zynor;

namespace {

// "Zażółć gęślą jaźń" and "ŹDŹBŁO" in Windows-1250.
const std::string kPolish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
const std::string kCapitals = "\x8F" "D\x8F" "B\xA3O";

// Makes the folder the working folder while it lives.
class WorkingFolder final {
public:
    explicit WorkingFolder(const std::string& path) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(path));
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_before;
};

} // namespace

class PrintersTest final : public QObject {
    Q_OBJECT

private slots:
    // The text as a printer lays it out: one line for each CR LF line, the
    // Polish letters decoded from Windows-1250.
    void printsPolishLettersIntoAPdf()
    {
        test::TempFolder folder("zynor-print");
        const std::string pdf = folder.File("wydruk.pdf");
        test::PdfTextPrinter(pdf).PrintText(kPolish + "\r\n" + kCapitals + "\r\n" +
                                            "- Cytaty pochodz\xB9 z darmowej aplikacji\r\n");

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(pdf), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Zażółć gęślą jaźń\nŹDŹBŁO\n- Cytaty pochodzą z darmowej aplikacji")),
                 qPrintable(text));
    }

    // Without a default printer the print command tells the user nothing and
    // leaves nothing behind: no warning, no file in place of the paper.
    void noDefaultPrinterPrintsNothingQuietly()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QVERIFY(!DefaultTextPrinter().HasPrinter());
        test::TempFolder folder("zynor-noprinter");
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        {
            const WorkingFolder inside(folder.Path());
            DefaultTextPrinter().PrintText(kPolish + "\r\n");
        }
        QVERIFY(std::filesystem::is_empty(folder.Path()));
    }
};

QTEST_MAIN(PrintersTest)
#include "printers_test.moc"
