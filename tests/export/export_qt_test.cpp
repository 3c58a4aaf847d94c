#include "core/error.h"
#include "core/linelist.h"
#include "export/commands.h"
#include "ui/messageboxquestion.h"
#include "ui/savedialogprompt.h"
#include "exportfakes.h"
#include "platform/clipboard.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "tests/support/pdftextprinter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace zynor;

namespace {

// "Zażółć gęślą jaźń" and "ŹDŹBŁO" in Windows-1250.
const std::string kPolish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
const std::string kCapitals = "\x8F" "D\x8F" "B\xA3O";

// Runs answer on the modal dialog that the next call opens.
void WhenModalOpens(std::function<void(QWidget&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        answer(*modal);
    });
}

} // namespace

class ExportQtTest final : public QObject {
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

    void printsPolishLettersIntoAPdf()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string appDir = dir.path().toStdString() + "/";
        const std::string pdf = appDir + "wydruk.pdf";
        test::PdfTextPrinter printer(pdf);
        PrintSelected(test::FakeRows({{kPolish, true}, {"pomini\xEAty", false}, {kCapitals, true}}), appDir, printer);

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(pdf), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Zażółć gęślą jaźń\nŹDŹBŁO\n- Cytaty pochodzą z darmowej aplikacji")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("pominięty")));
    }

    void noDefaultPrinterPrintsNothingQuietly()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        DefaultTextPrinter().PrintText(kPolish + "\r\n");
    }

    void saveDialogOffersTheLastNameAgain()
    {
        QWidget owner;
        QFileDialog* dialog = CreateSaveDialog1(&owner);
        QCOMPARE(dialog->objectName(), QStringLiteral("SaveDialog1"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zapisz zaznaczone cytaty na  dysku:"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Pliki HTML (*.html)")});
        QCOMPARE(dialog->defaultSuffix(), QString());
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);

        QTemporaryDir dir;
        const QString typed = dir.path() + QStringLiteral("/wyniki żółte");
        SaveDialogPrompt prompt(*dialog);

        WhenModalOpens([&](QWidget& modal) {
            QCOMPARE(&modal, dialog);
            auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit != nullptr);
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(prompt.AskSaveName(), std::optional<std::string>(typed.toStdString()));

        QStringList offered;
        WhenModalOpens([&](QWidget&) {
            offered = dialog->selectedFiles();
            dialog->reject();
        });
        QCOMPARE(prompt.AskSaveName(), std::nullopt);
        QCOMPARE(offered, QStringList{typed});
    }

    void replaceQuestionIsAYesNoQuestion()
    {
        QWidget owner;
        MessageBoxQuestion question(&owner);
        for (const auto answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            std::vector<MessageRequest> asked;
            SetMessageHook([&](const MessageRequest& request) {
                asked.push_back(request);
                return answer;
            });
            QCOMPARE(question.Ask("Plik /tmp/żółw.html już istnieje. Czy zastąpić go?"), answer == MessageAnswer::Yes);
            SetMessageHook({});
            QCOMPARE(asked.size(), 1u);
            QCOMPARE(asked[0].caption, std::string("Pytanie:"));
            QCOMPARE(asked[0].text, std::string("Plik /tmp/żółw.html już istnieje. Czy zastąpić go?"));
            QVERIFY(asked[0].icon == MessageIcon::Question);
            QVERIFY(asked[0].buttons == MessageButtons::YesNo);
        }
    }
};

QTEST_MAIN(ExportQtTest)
#include "export_qt_test.moc"
