#include "platform/printers.h"

#include "platform/qtcodec.h"
#include "tests/support/exportfakes.h"
#include "tests/support/pdftextprinter.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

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

// What a print job reported: the page count it opened with, the pages it
// finished, and how often it let the window run.
class PrintRecord final : public ProgressSink, public MessagePump {
public:
    void Open(std::size_t maximum) override { opened.push_back(maximum); }
    void Advance() override { ++advanced; }
    void Close() override { ++closed; }
    void Pump() override { ++pumped; }

    std::vector<std::size_t> opened;
    std::size_t advanced = 0;
    int closed = 0;
    std::size_t pumped = 0;
};

QString WithoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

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
        const std::string file = folder.File("Zynor.txt");
        test::WriteBytes(file, kPolish + "\r\n" + kCapitals + "\r\n" + "- Cytaty pochodz\xB9 z darmowej aplikacji\r\n");
        test::NoProgress progress;
        test::NoPump pump;
        test::PdfTextPrinter(pdf).PrintFile(file, progress, pump);

        const QString text = test::PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Zażółć gęślą jaźń\nŹDŹBŁO\n- Cytaty pochodzą z darmowej aplikacji")),
                 qPrintable(text));
    }

    // A long text goes to the printer page by page: the progress opens with
    // the number of pages the printer gets and advances once for each, the
    // window is served all along, and wrapping loses no character, also of a
    // word wider than the page.
    void longTextIsPrintedPageByPageWhole()
    {
        test::TempFolder folder("zynor-pages");
        std::string bytes;
        for (int i = 0; i < 300; ++i)
            bytes += std::to_string(i) + ": " + kPolish + "\r\n";
        bytes += std::string(3000, 'x') + "\r\n";
        for (int i = 0; i < 400; ++i)
            bytes += "s\xB3owo" + std::to_string(i) + " ";
        bytes += "\r\n\r\n" + kCapitals + "\r\n";
        const std::string text = folder.File("Zynor.txt");
        const std::string pdf = folder.File("wydruk.pdf");
        test::WriteBytes(text, bytes);

        PrintRecord record;
        test::PdfTextPrinter(pdf).PrintFile(text, record, record);

        const std::optional<int> pages = test::PdfPageCount(pdf);
        QVERIFY(pages);
        const auto count = static_cast<std::size_t>(*pages);
        QVERIFY(count > 2);
        QCOMPARE(record.opened, std::vector<std::size_t>{count});
        QCOMPARE(record.advanced, count);
        QCOMPARE(record.closed, 1);
        QVERIFY(record.pumped >= 300);
        QCOMPARE(WithoutSpaces(test::PdfText(pdf)), WithoutSpaces(FromCp1250(bytes)));
    }

    // Without a default printer the print command tells the user nothing and
    // leaves nothing behind: no warning, no file in place of the paper.
    void noDefaultPrinterPrintsNothingQuietly()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QVERIFY(!DefaultTextPrinter().HasPrinter());
        test::TempFolder folder("zynor-noprinter");
        const std::string text = folder.File("Zynor.txt");
        test::WriteBytes(text, kPolish + "\r\n");
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        PrintRecord record;
        DefaultTextPrinter printer;
        QVERIFY(!printer.HasPrinter());
        {
            const WorkingFolder inside(folder.Path());
            printer.PrintFile(text, record, record);
        }
        QVERIFY(record.opened.empty());
        QCOMPARE(test::FilesIn(folder.Path()), std::size_t{1});
    }
};

QTEST_MAIN(PrintersTest)
#include "printers_test.moc"
