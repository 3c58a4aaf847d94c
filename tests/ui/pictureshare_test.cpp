// Sharing a quotation as a picture from the main window: the entries beside
// their kind in both menus, the copy to the clipboard, the save through the
// picture's own save dialog and its failures.

#include "picture/quotepicture.h"
#include "platform/clipboard.h"
#include "platform/qtcodec.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zynor;
using namespace zynor::test;

namespace {

// These tests drive the real main window through its menu entries and shortcuts, then check what
// reaches the clipboard or the disk. Each test writes the quotations below into its own folder,
// opens a window listing them all, and selects rows with the focus set apart from the selection.
// The listing keeps the order of this array, so a row number also indexes the expected quotation.
// Copies are read back from the system clipboard. Saves go through a prepared dialog answer and
// are read back from the folder.
const QStringList kQuotes = {
    QStringLiteral("Prawda boli."),
    QStringLiteral("Szlachetne zdrowie, / Nikt się nie dowie. — Jan Kochanowski"),
    QStringLiteral("Kto pyta, nie błądzi."),
    QStringLiteral("Litwo! Ojczyzno moja! — Adam Mickiewicz, „Pan Tadeusz”"),
};

// A shown, active window listing every quotation, the list focused.
std::unique_ptr<TMainFrm> ListingWindow(const AppFolder& folder)
{
    // May come back null, which is passed on, so callers check it with QVERIFY before using the
    // window.
    auto window = ShownWindow(folder);
    if (window) {
        window->SpeedButton3Click();
        window->ResultList().setFocus();
    }
    return window;
}

// Selects rows and puts the focus frame on focused.
void SelectWithFocus(TMainFrm& window, const std::vector<int>& rows, int focused)
{
    QItemSelectionModel& selection = *window.ResultList().selectionModel();
    // Clears the current index as well as the selection, so nothing from an earlier case carries
    // over.
    selection.clear();
    for (const int row : rows)
        selection.select(window.Results().index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the focus without touching the selection, so rows {3} with focus 0 leaves row
    // 3 selected and row 0 merely focused.
    selection.setCurrentIndex(window.Results().index(focused), QItemSelectionModel::NoUpdate);
}

// Keeps menu order. An action without an object name, such as a plain separator, adds an empty
// string, which shows as a double space once the names are joined.
QStringList Names(const QMenu& menu)
{
    QStringList names;
    for (const QAction* action : menu.actions())
        names << action->objectName();
    return names;
}

} // namespace

class PictureShareTest final : public QObject {
    Q_OBJECT

private slots:
    void entriesStandBesideTheirKindInBothMenus()
    {
        // Declared before the window, so the window is destroyed first and its folder outlives it.
        AppFolder folder(kQuotes);
        auto window = ListingWindow(folder);
        QVERIFY(window);
        const QMenu* main = Child<QMenu>(*window, "Edycja1");
        const QMenu* list = Child<QMenu>(*window, "PopupMenu1");
        // One substring checks both order and adjacency: any entry or unnamed separator between
        // the three names would break the match.
        QVERIFY(Names(*main).join(' ').contains("Kopiujzaznaczone2 ZapiszJakoObraz1 KopiujJakoObraz1"));
        QVERIFY(Names(*list).join(' ').contains("Drukujzaznaczone1 ZapiszJakoObraz2 KopiujJakoObraz2"));
        for (const char* twin : {"1", "2"}) {
            QAction* save = Action(*window, qPrintable(QStringLiteral("ZapiszJakoObraz") + twin));
            QAction* copy = Action(*window, qPrintable(QStringLiteral("KopiujJakoObraz") + twin));
            QCOMPARE(save->text(), QStringLiteral("Zapisz jako &obraz…"));
            QCOMPARE(copy->text(), QStringLiteral("Kopiuj jako obr&az"));
            QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
            QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
        }
        // No two entries of one menu share their letter.
        for (const QMenu* menu : {main, list}) {
            // A fresh set for each menu, since the twins repeat the same letters in the other one.
            QSet<QString> letters;
            for (const QAction* action : menu->actions()) {
                // "Zapisz jako &obraz…" gives "alt+o" and "Kopiuj jako obr&az" gives "alt+a". Text
                // without a marked letter gives an empty string, which the check below lets
                // through.
                const QString letter = QKeySequence::mnemonic(action->text()).toString().toLower();
                QVERIFY2(letter.isEmpty() || !letters.contains(letter), qPrintable(action->text()));
                letters << letter;
            }
        }
    }

    void copyPutsTheFocusedQuotationsPictureAndTextOnTheClipboard()
    {
        AppFolder folder(kQuotes);
        auto window = ListingWindow(folder);
        QVERIFY(window);
        QClipboard& clipboard = *QGuiApplication::clipboard();
        // Both menu entries, then the shortcut with the key sent to the list and to the edit box,
        // which must not keep the key for itself.
        const std::vector<std::function<void()>> ways = {
            [&] { Action(*window, "KopiujJakoObraz1")->trigger(); },
            [&] { Action(*window, "KopiujJakoObraz2")->trigger(); },
            [&] { QTest::keyClick(&window->ResultList(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); },
            [&] {
                QTest::keyClick(Child<QLineEdit>(*window, "Edit1"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            },
        };
        // Several rows selected: the focused one; the focus on a row not
        // selected: the topmost selected one.
        const std::pair<std::vector<int>, int> selections[] = {{{1, 3}, 3}, {{1, 3}, 1}, {{3}, 0}};
        for (const auto& [rows, focused] : selections) {
            SelectWithFocus(*window, rows, focused);
            // Focus 0 occurs only in the last case, where row 0 is not selected and the picture
            // must come from row 3.
            const int pictured = focused == 0 ? 3 : focused;
            for (const auto& way : ways) {
                // Resets the clipboard before each way, so one that does nothing fails instead of
                // passing on the previous copy.
                clipboard.setText(QStringLiteral("poprzedni"));
                way();
                // Fetched after the copy, because changing the clipboard replaces its data object.
                const QMimeData* data = clipboard.mimeData();
                QCOMPARE(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").size(), QSize(1080, 1080));
                QCOMPARE(clipboard.text(), kQuotes[pictured] + "\r\n");
                // The same text as single-byte Windows-1250: the dash and the quotation marks in
                // these rows take one byte each, where UTF-8 needs three.
                QCOMPARE(data->data(QString::fromLatin1(kCp1250TextMime)),
                         QByteArray::fromStdString(ToCp1250(kQuotes[pictured] + "\r\n")));
            }
        }

        // Nothing selected: the clipboard keeps what it had.
        window->ResultList().clearSelection();
        clipboard.setText(QStringLiteral("poprzedni"));
        Action(*window, "KopiujJakoObraz1")->trigger();
        QCOMPARE(clipboard.text(), QStringLiteral("poprzedni"));
    }

    void saveWritesTheKindChosenInItsDialog()
    {
        AppFolder folder(kQuotes);
        auto window = ListingWindow(folder);
        QVERIFY(window);
        // The focus is on the lower of the two selected rows, so taking the topmost one would save
        // the wrong quotation.
        SelectWithFocus(*window, {0, 1}, 1);

        // The kinds the dialog offers, square and light first.
        AnswerSaveDialog(*window, "SaveDialog2", QString::fromStdString(folder.Path() + "cytat"),
                         QStringLiteral("Obraz szeroki 1920×1080, ciemny (*.png)"));
        // The dialog's answer is set up before the key press that opens it.
        QTest::keyClick(Child<QLineEdit>(*window, "Edit1"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const auto* dialog = window->findChild<QFileDialog*>(QStringLiteral("SaveDialog2"));
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zapisz cytat jako obraz:"));
        QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("Obraz kwadratowy 1080×1080, jasny (*.png)"),
                                                     QStringLiteral("Obraz kwadratowy 1080×1080, ciemny (*.png)"),
                                                     QStringLiteral("Obraz szeroki 1920×1080, jasny (*.png)"),
                                                     QStringLiteral("Obraz szeroki 1920×1080, ciemny (*.png)")}));
        // The answer was "cytat" with no extension, so the save has to add ".png".
        const QString saved = QString::fromStdString(folder.Path() + "cytat.png");
        const QImage wide(saved, "PNG");
        // A missing or unreadable file loads as a null image of size 0×0 and fails here.
        QCOMPARE(wide.size(), QSize(1920, 1080));
        // The corner lies outside the text and shows the plain background. rgb() carries full
        // alpha, so the pixel must also be opaque.
        QCOMPARE(wide.pixel(0, 0), PictureBackground(PictureTheme::Dark).rgb());
        // It is the focused row's picture.
        QCOMPARE(wide, RenderQuotePicture(ToCp1250(kQuotes[1]), {PictureShape::Wide, PictureTheme::Dark})
                           .convertToFormat(wide.format()));

        // A name ending in ".PNG" is kept as it is.
        AnswerSaveDialog(*window, "SaveDialog2", QString::fromStdString(folder.Path() + "kwadrat.PNG"),
                         QStringLiteral("Obraz kwadratowy 1080×1080, jasny (*.png)"));
        Action(*window, "ZapiszJakoObraz2")->trigger();
        // Read under the exact name, so on a case-sensitive file system a changed or doubled
        // extension would leave nothing to load.
        QCOMPARE(QImage(QString::fromStdString(folder.Path() + "kwadrat.PNG"), "PNG").size(), QSize(1080, 1080));

        // Nothing selected: no dialog. A folder that is not there: reported,
        // nothing written.
        window->ResultList().clearSelection();
        Action(*window, "ZapiszJakoObraz1")->trigger();
        SelectWithFocus(*window, {2}, 2);
        // Collects the error messages in place of real boxes. It is created just before the
        // failing save, so only that save's reports are counted.
        DesktopDoubles reports;
        AnswerSaveDialog(*window, "SaveDialog2", QString::fromStdString(folder.Path() + "brak/cytat"),
                         QStringLiteral("Obraz kwadratowy 1080×1080, jasny (*.png)"));
        Action(*window, "ZapiszJakoObraz1")->trigger();
        // Comparing the whole list demands exactly one report, and its path shows that ".png" was
        // added before the file was opened.
        QCOMPARE(reports.reports,
                 std::vector<std::string>{"Cannot create file " + folder.Path() + "brak/cytat.png."});
    }
};

ZYNOR_WINDOW_TEST_MAIN(PictureShareTest)
#include "pictureshare_test.moc"
