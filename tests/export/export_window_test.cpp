// The export commands in the main window: popup entries, main-menu entries
// and keys, the save dialog, the replace question, the clipboard and printing.

#include "core/linelist.h"
#include "platform/clipboard.h"
#include "platform/qtcodec.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "tests/support/pdftextprinter.h"
#include "exportfakes.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/zynorapplication.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using namespace zynor;

namespace {

std::string Read(const std::string& path)
{
    return ReadWholeFile(path);
}

bool Exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

QStringList Quotes()
{
    QStringList quotes;
    for (int i = 0; i < 12; ++i)
        quotes << QStringLiteral("Cytat %1: zażółć gęślą jaźń & <ŹDŹBŁO>").arg(i);
    return quotes;
}

// A data folder with the quotes and, unless told otherwise, the shipped template.
class AppFolder final {
public:
    explicit AppFolder(bool withTemplate = true)
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("dane/cytaty"));
        std::string bytes;
        for (const QString& quote : Quotes())
            bytes += ToCp1250(quote) + "\r\n";
        bytes += "KONIEC\r\n";
        QFile quotes(root.filePath(QStringLiteral("dane/cytaty/cytaty.dbc")));
        if (quotes.open(QIODevice::WriteOnly))
            quotes.write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (withTemplate) {
            root.mkpath(QStringLiteral("dane/szablony_html"));
            QFile::copy(QStringLiteral(ZYNOR_SHIPPED_DATA "/szablony_html/szablon.html"),
                        root.filePath(QStringLiteral("dane/szablony_html/szablon.html")));
        }
    }
    std::string Path() const { return m_dir.path().toStdString() + '/'; }

private:
    QTemporaryDir m_dir;
};

class ReportRecorder final {
public:
    ReportRecorder() { SetExceptionReportHook([this](const std::string& text) { reports.push_back(text); }); }
    ~ReportRecorder() { SetExceptionReportHook({}); }
    std::vector<std::string> reports;
};

// Gives a new name in the folder at each question and counts them.
class NumberedNames final : public SaveNamePrompt {
public:
    explicit NumberedNames(std::string folder) : m_folder(std::move(folder)) {}
    std::optional<std::string> AskSaveName() override { return m_folder + "strona" + std::to_string(++asked); }
    int asked = 0;

private:
    std::string m_folder;
};

// A shown, active window listing every quotation.
std::unique_ptr<TMainFrm> ShownWindow(const AppFolder& folder)
{
    auto window = std::make_unique<TMainFrm>(folder.Path());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    window->SpeedButton3Click();
    window->ResultList().setFocus();
    return window;
}

// Selects the rows one after another, in the order given.
void SelectRows(TMainFrm& window, std::initializer_list<int> rows)
{
    for (const int row : rows) {
        window.ResultList().selectionModel()->select(window.Results().index(row),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QByteArray ClipboardBytes()
{
    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kCp1250TextMime));
}

} // namespace

class ExportWindowTest final : public QObject {
    Q_OBJECT
private slots:
    void copyTakesSelectedRowsTopDownFromEveryEntryAndKey()
    {
        AppFolder folder;
        auto window = ShownWindow(folder);
        QVERIFY(window);
        SelectRows(*window, {5, 2, 9});
        const QStringList quotes = Quotes();
        const QString expected = quotes[2] + "\r\n" + quotes[5] + "\r\n" + quotes[9] + "\r\n";

        const std::vector<std::function<void()>> ways = {
            [&] { window->findChild<QAction*>(QStringLiteral("Kopiujzaznaczone1"))->trigger(); },
            [&] { window->findChild<QAction*>(QStringLiteral("Kopiujzaznaczone2"))->trigger(); },
            [&] { QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier); },
            [&] { QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_C, Qt::ControlModifier); },
        };
        for (std::size_t i = 0; i < ways.size(); ++i) {
            QGuiApplication::clipboard()->setText(QStringLiteral("poprzedni"));
            ways[i]();
            QCOMPARE(ClipboardBytes(), QByteArray::fromStdString(ToCp1250(expected)));
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        }

        window->ResultList().clearSelection();
        QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void saveAndPrintRunFromEveryEntryAndKey()
    {
        AppFolder folder;
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto names = std::make_unique<NumberedNames>(folder.Path());
        auto printer = std::make_unique<test::RecordingPrinter>();
        NumberedNames& asked = *names;
        test::RecordingPrinter& printed = *printer;
        window->SetSaveNamePrompt(std::move(names));
        window->SetPrinter(std::move(printer));

        // Nothing selected: no dialog; printing still prints the footer.
        window->ResultList().clearSelection();
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked.asked, 0);

        SelectRows(*window, {3});
        window->findChild<QAction*>(QStringLiteral("Zapiszwynikidopliku1"))->trigger();
        window->findChild<QAction*>(QStringLiteral("Zapiszzaznaczonedopliku1"))->trigger();
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked.asked, 3);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(Exists(folder.Path() + "strona" + std::to_string(i) + ".html"));

        window->findChild<QAction*>(QStringLiteral("Drukujzaznaczone1"))->trigger();
        window->findChild<QAction*>(QStringLiteral("Drukujzaznaczone2"))->trigger();
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed.printed.size(), 3u);
        QCOMPARE(printed.printed.back(), Read(folder.Path() + "Zynor.txt"));
        QCOMPARE(ReadLines(printed.printed.back()).front(), ToCp1250(Quotes()[3]));
    }

    void savedPageThroughTheRealDialog()
    {
        AppFolder folder;
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* dialog = window->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
        QVERIFY(dialog);
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("gęś <i>"));
        SelectRows(*window, {7, 1});
        const std::string page = folder.Path() + "wyniki.html";
        const auto answerDialog = [&](const QString& name) {
            QTimer::singleShot(0, dialog, [dialog, name] {
                QVERIFY(dialog->isVisible());
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                edit->setText(name);
                QTest::keyClick(edit, Qt::Key_Return);
            });
        };

        answerDialog(QString::fromStdString(page));
        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        const std::string written = Read(page);
        const std::string shipped = Read(folder.Path() + "dane/szablony_html/szablon.html");
        QCOMPARE(written.substr(0, shipped.size()), shipped);
        const LineList lines = ReadLines(written.substr(shipped.size()));
        QCOMPARE(lines.front(), ToCp1250(QStringLiteral(
                                    "<font class=header>Wyszukane cytaty, zawierające: <u>gęś &lt;i&gt;</u></font><br><br><ol>")));
        QCOMPARE(lines[1], ToCp1250(QStringLiteral("<li>Cytat 1: zażółć gęślą jaźń &amp; &lt;ŹDŹBŁO&gt;</li>")));
        QCOMPARE(lines[3], ToCp1250(QStringLiteral("<li>Cytat 7: zażółć gęślą jaźń &amp; &lt;ŹDŹBŁO&gt;</li>")));

        // The same name again, typed without its suffix: the question comes first.
        std::vector<MessageRequest> questions;
        SetMessageHook([&](const MessageRequest& request) {
            questions.push_back(request);
            return MessageAnswer::No;
        });
        QFile::resize(QString::fromStdString(page), 3);
        answerDialog(QString::fromStdString(folder.Path() + "wyniki"));
        window->findChild<QAction*>(QStringLiteral("Zapiszwynikidopliku1"))->trigger();
        SetMessageHook({});
        QCOMPARE(questions.size(), 1u);
        QCOMPARE(questions[0].caption, std::string("Pytanie:"));
        QCOMPARE(questions[0].text, "Plik " + page + " już istnieje. Czy zastąpić go?");
        QCOMPARE(Read(page), written.substr(0, 3));
        QVERIFY(!Exists(page + ".html"));
    }

    void failuresAreReportedAndLoseNothing()
    {
        AppFolder folder(false);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SetSaveNamePrompt(std::make_unique<test::ScriptedNames>(folder.Path() + "wyniki"));
        auto printer = std::make_unique<test::RecordingPrinter>();
        test::RecordingPrinter& printed = *printer;
        window->SetPrinter(std::move(printer));
        SelectRows(*window, {0});
        ReportRecorder recorder;

        QTest::keyClick(&window->ResultList(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Exists(folder.Path() + "wyniki.html"));

        const std::string printFile = folder.Path() + "Zynor.txt";
        QFile::link(QStringLiteral("/dev/full"), QString::fromStdString(printFile));
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(recorder.reports,
                 (std::vector<std::string>{"Cannot open file " + folder.Path() + "/dane/szablony_html/szablon.html.",
                                           "Stream write error."}));
        QVERIFY(printed.printed.empty());
    }

    void printsPolishLettersIntoAPdf()
    {
        AppFolder folder;
        auto window = ShownWindow(folder);
        QVERIFY(window);
        const std::string pdf = folder.Path() + "wydruk.pdf";
        window->SetPrinter(std::make_unique<test::PdfTextPrinter>(pdf));
        SelectRows(*window, {11, 4});
        QTest::keyClick(&window->ResultList(), Qt::Key_P, Qt::ControlModifier);

        const QStringList quotes = Quotes();
        QCOMPARE(Read(folder.Path() + "Zynor.txt"),
                 ToCp1250(quotes[4] + "\r\n" + quotes[11] + "\r\n" +
                        QStringLiteral("- Cytaty pochodzą z darmowej aplikacji BRINO Software Zynor 4.2 (04032003), "
                                       "https://www.brino.example\r\n")));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                      QString::fromStdString(pdf), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(quotes[4] + "\n" + quotes[11] + "\n- Cytaty pochodzą z darmowej aplikacji"),
                 qPrintable(text));
    }
};

int main(int argc, char* argv[])
{
    ZynorApplication app(argc, argv);
    ExportWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "export_window_test.moc"
