// The matches of a search marked in the window: in the preview with the
// highlight colours, in the rows of the list in bold, and nowhere after a
// listing of anything but a search.

#include "core/linematcher.h"
#include "platform/qtcodec.h"
#include "tests/support/windowdriver.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <optional>

using namespace zynor;
using namespace zynor::test;

namespace {

const QStringList kQuotes = {
    QStringLiteral("aaaa bbbb cccc"),
    QStringLiteral("aaaa bbbb cccc"),
    QStringLiteral("Kot i pies, a kot najpierw."),
    QStringLiteral("Wolność i ojczyzna, ojczyzna i wolność."),
    QStringLiteral("Miłość cierpliwa jest, MIŁOŚĆ łaskawa."),
};

// What the preview marks: the text of each mark, top to bottom.
QStringList PreviewMarks(const TMainFrm& window)
{
    QStringList marks;
    for (const QTextEdit::ExtraSelection& selection : window.Preview().extraSelections())
        marks << selection.cursor.selectedText();
    return marks;
}

void Search(TMainFrm& window, const QString& phrase, bool fold, bool words)
{
    Action(window, "SzukajBezPolskich1")->setChecked(fold);
    Action(window, "SzukajWszystkichSlow1")->setChecked(words);
    Child<QLineEdit>(window, "Edit1")->setText(phrase);
    window.SpeedButton1Click();
}

void SelectOnly(TMainFrm& window, int row)
{
    window.ResultList().clearSelection();
    SelectRows(window, {row});
}

} // namespace

class MatchMarksTest final : public QObject {
    Q_OBJECT

private slots:
    void thePreviewMarksEveryMatchByTheSearchsRules_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<bool>("words");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("the phrase in any case") << QStringLiteral("KOT") << false << false
                                                << QStringList{"Kot", "kot"};
        QTest::newRow("the phrase with its spaces") << QStringLiteral("na i ") << false << false
                                                    << QStringList{"na i "};
        QTest::newRow("each word") << QStringLiteral("wolność ojczyzna") << false << true
                                   << QStringList{"Wolność", "ojczyzna", "ojczyzna", "wolność"};
        QTest::newRow("without Polish letters") << QStringLiteral("milosc") << true << false
                                                << QStringList{"Miłość", "MIŁOŚĆ"};
        QTest::newRow("Polish capitals by default only themselves") << QStringLiteral("MIŁOŚĆ jest") << false << true
                                                                    << QStringList{"jest", "MIŁOŚĆ"};
    }

    void thePreviewMarksEveryMatchByTheSearchsRules()
    {
        QFETCH(QString, phrase);
        QFETCH(bool, fold);
        QFETCH(bool, words);
        QFETCH(QStringList, marks);
        AppFolder folder(kQuotes);
        TMainFrm window(folder.Path());
        window.resize(900, 600);
        window.show();
        Search(window, phrase, fold, words);
        QVERIFY(window.Results().rowCount() > 0);
        SelectOnly(window, 0);
        QCOMPARE(PreviewMarks(window), marks);
        const QTextEdit::ExtraSelection first = window.Preview().extraSelections().at(0);
        QCOMPARE(first.format.background().color(), window.Preview().palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(first.format.foreground().color(),
                 window.Preview().palette().color(QPalette::Active, QPalette::HighlightedText));

        // The text, and what is copied of it, stay as they were.
        QCOMPARE(window.Preview().toPlainText(), FromCp1250(window.Results().TextAt(0)));
        window.Preview().selectAll();
        window.Preview().copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), window.Preview().Text());
    }

    // The marks follow what fills the list: a row of the full listing or a
    // draw shows none, though the search before would have marked it.
    void nothingIsMarkedAfterTheFullListingOrADraw()
    {
        AppFolder folder(kQuotes);
        TMainFrm window(folder.Path());
        window.show();
        Search(window, QStringLiteral("kot"), false, false);
        SelectOnly(window, 0);
        QCOMPARE(PreviewMarks(window).size(), 2);
        window.SpeedButton3Click();
        SelectOnly(window, 2);
        QCOMPARE(window.Preview().Text(), kQuotes[2]);
        QVERIFY(PreviewMarks(window).isEmpty());
        Search(window, QStringLiteral("pies"), false, true);
        SelectOnly(window, 0);
        QCOMPARE(PreviewMarks(window), QStringList{"pies"});
        window.SpeedButton4onclick();
        QVERIFY(PreviewMarks(window).isEmpty());
        SelectOnly(window, 0);
        QVERIFY(PreviewMarks(window).isEmpty());
        Search(window, QStringLiteral("   "), false, true);
        QCOMPARE(window.Results().rowCount(), kQuotes.size());
        SelectOnly(window, 0);
        QVERIFY2(PreviewMarks(window).isEmpty(), "spaces alone hold no word to mark");
    }

    // A text of megabytes is laid out in pieces; the marks cover what the
    // screen shows, matches across the pieces' breaks included, and follow a
    // scroll to the end.
    void aLongTextIsMarkedWhereItIsShownAcrossThePiecesBreaks()
    {
        QString text;
        while (text.size() < 40 * PreviewPane::kPieceLength)
            text += QStringLiteral("xab");
        AppFolder folder(QStringList{text});
        TMainFrm window(folder.Path());
        window.resize(700, 600);
        window.show();
        Search(window, QStringLiteral("AB"), false, false);
        SelectOnly(window, 0);
        PreviewPane& preview = window.Preview();
        QVERIFY(preview.document()->blockCount() > 40);

        const auto check = [&](const char* where) {
            const QList<QTextEdit::ExtraSelection> selections = preview.extraSelections();
            QVERIFY2(!selections.isEmpty(), where);
            QVERIFY2(selections.size() < 3 * PreviewPane::kPieceLength / 3, where);
            std::optional<int> lastBlock;
            for (const QTextEdit::ExtraSelection& selection : selections) {
                const QTextCursor& cursor = selection.cursor;
                const QTextBlock block = preview.document()->findBlock(cursor.selectionStart());
                // Where the mark stands in the text: the breaks before it are the pane's.
                const int from = cursor.selectionStart() - block.blockNumber();
                const QString marked = cursor.selectedText();
                QVERIFY2(marked == QStringLiteral("ab") || marked == QStringLiteral("a") || marked == QStringLiteral("b"),
                         where);
                QCOMPARE(text.mid(from, marked.size()), marked);
                if (marked != QStringLiteral("ab")) {
                    // Half a match: the other half stands across the break.
                    QVERIFY2(from % 3 == (marked == QStringLiteral("a") ? 1 : 2), where);
                }
                lastBlock = block.blockNumber();
            }
            QVERIFY2(lastBlock.has_value(), where);
        };
        check("at the top");
        preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum());
        check("at the end");
        QVERIFY(preview.document()->findBlock(preview.extraSelections().back().cursor.position()).blockNumber() ==
                preview.document()->blockCount() - 1);
        QCOMPARE(preview.Text(), text);
    }

    // A marked row is drawn as the style draws it, its matches in bold: the
    // pixels before the match are those of the row unmarked, selected or not.
    // (The focus frame, drawn over the text of an unmarked row, is drawn
    // under it in a marked one.)
    void aRowDrawsItsMatchesBoldAndTheRestAsUnmarked()
    {
        AppFolder folder(kQuotes);
        const auto window = ShownWindow(folder);
        QVERIFY(window);
        ResultView& list = window->ResultList();
        const auto rowImage = [&](bool selected) {
            // The focus frame goes to the second row, so the first one shows
            // only what the delegate draws.
            list.setFocus();
            list.selectionModel()->setCurrentIndex(window->Results().index(1), QItemSelectionModel::Clear);
            if (selected)
                SelectOnly(*window, 0);
            QApplication::processEvents();
            return list.viewport()->grab(list.visualRect(window->Results().index(0))).toImage();
        };
        for (const bool selected : {false, true}) {
            window->SpeedButton3Click();
            QCOMPARE(FromCp1250(window->Results().TextAt(0)), kQuotes[0]);
            const QImage unmarked = rowImage(selected);
            Search(*window, QStringLiteral("bbbb"), false, false);
            QCOMPARE(RowTexts(*window), (QStringList{kQuotes[0], kQuotes[1]}));
            const QImage marked = rowImage(selected);

            QCOMPARE(marked.size(), unmarked.size());
            int firstDifference = marked.width();
            for (int x = 0; x < marked.width() && firstDifference == marked.width(); ++x) {
                for (int y = 0; y < marked.height(); ++y) {
                    if (marked.pixel(x, y) != unmarked.pixel(x, y)) {
                        firstDifference = x;
                        break;
                    }
                }
            }
            // "bbbb" starts after the row's icon and "aaaa ".
            const int start = 16 + list.fontMetrics().horizontalAdvance(QStringLiteral("aaaa "));
            const int bWidth = list.fontMetrics().horizontalAdvance(QLatin1Char('b'));
            QVERIFY2(firstDifference >= start && firstDifference < start + 3 * bWidth,
                     qPrintable(QStringLiteral("selected %1: the first difference at %2, \"bbbb\" from about %3")
                                    .arg(selected)
                                    .arg(firstDifference)
                                    .arg(start)));
        }
    }
};

ZYNOR_WINDOW_TEST_MAIN(MatchMarksTest)

#include "matchmarks_test.moc"
