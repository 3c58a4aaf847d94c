// The window's answers to the export commands' questions: the save dialog
// "SaveDialog1" and the question whether to replace a file.

#include "platform/messagebox.h"
#include "platform/userpaths.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/tempfolder.h"
#include "ui/messageboxquestion.h"
#include "ui/savedialogprompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

using namespace zynor;

namespace {

// Runs answer on the modal dialog that the next call opens.
void WhenModalOpens(std::function<void(QWidget&)> answer)
{
    // A zero-delay timer fires only when an event loop runs, so this must be called before the
    // blocking call that opens the dialog; the answer then runs inside that call. Whatever answer
    // captures by reference must still be alive at that point.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed check here leaves only the lambda: the failure is recorded, but the dialog
        // stays open and the test function does not return.
        QVERIFY(modal != nullptr);
        answer(*modal);
    });
}

// The paths of a package installed for all users, for a user whose home
// folder is home.
UserPaths SharedInstall(const std::string& home)
{
    // The lookup keeps its own copy of home, since it may be called after the parameter is gone.
    // It answers HOME alone and reports every other name as unset, so the real environment does
    // not leak into the paths.
    return UserPaths("/opt/zynor/", false, [home](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "HOME")
            return home;
        return std::nullopt;
    });
}

} // namespace

class ExportPromptsTest final : public QObject {
    Q_OBJECT

private slots:
    void saveDialogOffersTheLastNameAgain()
    {
        QWidget owner;
        QFileDialog* dialog = CreateSaveDialog1(&owner);
        QCOMPARE(dialog->objectName(), QStringLiteral("SaveDialog1"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zapisz zaznaczone cytaty na  dysku:"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Pliki HTML (*.html)")});
        // With no default suffix a name without an extension comes back just as typed, as the
        // first answer below shows: "wyniki żółte" gains no ".html".
        QCOMPARE(dialog->defaultSuffix(), QString());
        // Without this option Qt would put its own question about replacing a file, on top of the
        // one tested in replaceQuestionIsAYesNoQuestion.
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);

        // The window's prompt makes its own dialog at the first question and
        // keeps it; for a shared install it opens in the user's home folder.
        test::TempFolder folder("zynor-savedialog");
        // The name is joined without a separator, so it lies inside the folder only if Path() ends
        // with one. The space and the Polish letters must survive the trip through UTF-8 and back.
        const QString typed = QString::fromStdString(folder.Path()) + QStringLiteral("wyniki żółte");
        const UserPaths shared = SharedInstall(folder.Path());
        QWidget window;
        SaveDialogPrompt prompt(window, shared);
        QVERIFY(window.findChild<QFileDialog*>() == nullptr);

        QFileDialog* asked = nullptr;
        // asked is filled while AskSaveName() is still running; it stays set so that the second
        // question can compare its dialog with the first one.
        WhenModalOpens([&](QWidget& modal) {
            asked = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(asked != nullptr);
            QCOMPARE(asked->objectName(), QStringLiteral("SaveDialog1"));
            QCOMPARE(asked->parent(), &window);
            // Both sides pass through absolutePath(), which drops a trailing slash that would
            // otherwise make equal folders differ.
            QCOMPARE(asked->directory().absolutePath(), QDir(QString::fromStdString(folder.Path())).absolutePath());
            // "fileNameEdit" is the object name inside Qt's own widget dialog; a native dialog
            // would have no such child.
            auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit != nullptr);
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(prompt.AskSaveName(), std::optional<std::string>(typed.toStdString()));

        QStringList offered;
        WhenModalOpens([&](QWidget& modal) {
            // The same pointer shows that the prompt reused its dialog, which is how the last name
            // is still there to be offered.
            QCOMPARE(&modal, asked);
            offered = asked->selectedFiles();
            asked->reject();
        });
        QCOMPARE(prompt.AskSaveName(), std::nullopt);
        QCOMPARE(offered, QStringList{typed});
    }

    // The picture's dialog opens where the export's does, starts on the
    // square light picture and offers the kind chosen last time again.
    void pictureDialogGivesTheKindChosen()
    {
        test::TempFolder folder("zynor-savedialog");
        const UserPaths shared = SharedInstall(folder.Path());
        QWidget window;
        PictureDialogPrompt prompt(window, shared);
        // This text must equal one of the dialog's filters exactly, as selectNameFilter() ignores
        // a filter it does not have.
        const QString dark = QStringLiteral("Obraz kwadratowy 1080×1080, ciemny (*.png)");
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->objectName(), QStringLiteral("SaveDialog2"));
            QCOMPARE(dialog->directory().absolutePath(), QDir(QString::fromStdString(folder.Path())).absolutePath());
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Obraz kwadratowy 1080×1080, jasny (*.png)"));
            dialog->selectNameFilter(dark);
            auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(QString::fromStdString(folder.Path()) + QStringLiteral("żółw"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const std::optional<PictureChoice> choice = prompt.AskPictureName();
        QVERIFY(choice);
        // The ".png" of the filter is not added: the name is expected exactly as typed.
        QCOMPARE(choice->name, folder.Path() + "żółw");
        QVERIFY(choice->style.shape == PictureShape::Square && choice->style.theme == PictureTheme::Dark);

        QString offered;
        WhenModalOpens([&](QWidget& modal) {
            offered = qobject_cast<QFileDialog*>(&modal)->selectedNameFilter();
            qobject_cast<QFileDialog*>(&modal)->reject();
        });
        // Rejecting the dialog gives an empty optional, yet the filter read just before it is
        // still the dark one from the first question.
        QVERIFY(!prompt.AskPictureName());
        QCOMPARE(offered, dark);
    }

    void replaceQuestionIsAYesNoQuestion()
    {
        QWidget owner;
        MessageBoxQuestion question(&owner);
        for (const auto answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            // New doubles in each round hold one answer and an empty record, so the count of 1
            // below holds for Yes and No alike.
            test::DesktopDoubles boxes;
            boxes.answers = {answer};
            QCOMPARE(question.Ask("Plik /tmp/żółw.html już istnieje. Czy zastąpić go?"), answer == MessageAnswer::Yes);
            QCOMPARE(boxes.asked.size(), 1u);
            QCOMPARE(boxes.asked[0].caption, std::string("Pytanie:"));
            QCOMPARE(boxes.asked[0].text, std::string("Plik /tmp/żółw.html już istnieje. Czy zastąpić go?"));
            QVERIFY(boxes.asked[0].icon == MessageIcon::Question);
            QVERIFY(boxes.asked[0].buttons == MessageButtons::YesNo);
        }
    }
};

QTEST_MAIN(ExportPromptsTest)
#include "exportprompts_test.moc"
