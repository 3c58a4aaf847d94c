// The result list and the preview: selecting, clicking, editing in place,
// the list's font, the splitter above it, and the model underneath.

#include "core/baza.h"
#include "core/scan.h"
#include "frmutils/qtsettings.h"
#include "platform/qtcodec.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/mainfrm.h"
#include "ui/nothingfound.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/rowdelegate.h"
#include "ui/splitterbar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTextDocument>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace zynor;
using namespace zynor::test;

class ResultListTest final : public QObject {
    Q_OBJECT
private slots:
    // A quotation far longer than any column: the row shows its start, the
    // preview lays it out in pieces, and text selected in the preview comes
    // out whole, without the pieces' breaks.
    void aVeryLongQuotationIsShownInPiecesAndCopiedWhole()
    {
        const QString word(3 * PreviewPane::kPieceLength + 5, QLatin1Char('x'));
        QString words;
        while (words.size() < 3 * PreviewPane::kPieceLength)
            words += QStringLiteral("słowo ");
        AppFolder folder(QStringList{word, words});
        TMainFrm window(folder.Path());
        window.SpeedButton3Click();
        QCOMPARE(window.Results().data(window.Results().index(0)).toString().size(),
                 qsizetype(ResultModel::kDisplayedLength));
        QCOMPARE(window.Results().data(window.Results().index(0), Qt::EditRole).toString(), word);

        for (const auto& [row, text] : {std::pair{0, word}, std::pair{1, words}}) {
            SelectRows(window, {row});
            PreviewPane& preview = window.Preview();
            QCOMPARE(preview.Text(), text);
            QCOMPARE(preview.document()->blockCount(), 4);
            QCOMPARE(preview.toPlainText().remove(QLatin1Char('\n')), text);
            preview.selectAll();
            preview.copy();
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
            window.ResultList().clearSelection();
        }
    }

    // Every change the window makes to its rows, watched by Qt's own checker
    // of the item model rules (signals, counts, indexes, data types).
    void theModelKeepsTheItemModelRules()
    {
        Baza baza;
        baza.Assign(ToCp1250(kFiveQuotes.join(QStringLiteral("\r\n"))) + "\r\nKONIEC\r\n");
        ResultModel model(baza);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Outside a batch each row shows at once.
        model.AppendText(ToCp1250(kWelcomeRow), kWelcomeIcon);
        model.AppendLine(2, kQuotationIcon);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(FromCp1250(model.TextAt(1)), kFiveQuotes[2]);
        model.Clear();
        QCOMPARE(model.rowCount(), 0);

        // In a batch the rows wait for Publish(), which shows them in one go.
        model.BeginBatch();
        model.AppendLine(0, kQuotationIcon);
        model.AppendLine(4, kQuotationIcon);
        model.AppendText("w\xB3" "asny", kQuotationIcon);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.Count(), 3u);
        model.Publish();
        QCOMPARE(model.rowCount(), 3);
        model.Publish(); // nothing waiting
        model.AppendLine(1, kQuotationIcon);
        QCOMPARE(model.PendingCount(), 1u);
        model.Publish();
        QCOMPARE(model.rowCount(), 4);
        model.AppendLine(3, kQuotationIcon);

        // A clear in a batch drops the shown and the waiting rows alike.
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.Count(), 0u);
        model.AppendLine(3, kQuotationIcon);
        model.AppendLine(1, kQuotationIcon);
        model.EndBatch();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.PendingCount(), 0u);

        // An edit replaces the row's text only.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(1), QStringLiteral("Zmieniony cytat ąę")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("Zmieniony cytat ąę"));
        QCOMPARE(model.data(model.index(0)).toString(), kFiveQuotes[3]);
        QCOMPARE(FromCp1250(baza.Line(1)), kFiveQuotes[1]);
        QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
        QCOMPARE(changed.size(), 1);

        // Outside a batch again, rows show one by one.
        model.AppendLine(0, kQuotationIcon);
        QCOMPARE(model.rowCount(), 3);
    }

    void thePreviewFollowsTheTopmostSelectedRow()
    {
        AppFolder folder(kFiveQuotes);
        TMainFrm window(folder.Path());
        PreviewPane& preview = window.Preview();

        SelectRows(window, {0});
        QCOMPARE(preview.toPlainText(), kWelcomeRow);
        QCOMPARE(preview.alignment(), Qt::AlignHCenter);

        window.SpeedButton3Click();
        QCOMPARE(preview.toPlainText(), QString()); // a new listing, nothing previewed yet
        SelectRows(window, {2});
        QCOMPARE(preview.toPlainText(), kFiveQuotes[2]);
        SelectRows(window, {4});
        QCOMPARE(preview.toPlainText(), kFiveQuotes[2]); // a row below leaves it
        SelectRows(window, {1});
        QCOMPARE(preview.toPlainText(), kFiveQuotes[1]); // a row above moves it
        QCOMPARE(window.SelectedTexts(), (std::vector<std::string>{ToCp1250(kFiveQuotes[1]), ToCp1250(kFiveQuotes[2]),
                                                                    ToCp1250(kFiveQuotes[4])}));
        window.ResultList().clearSelection();
        QCOMPARE(preview.toPlainText(), kFiveQuotes[1]);
        QVERIFY(window.SelectedTexts().empty());
    }

    // A new listing leaves nothing on the screen from the one before: the
    // preview is empty and no row is selected until the user picks one, and
    // the counter names what is listed.
    void aNewListingEmptiesThePreviewAndTheCounterNamesIt()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        PreviewPane& preview = window->Preview();
        ResultView& list = window->ResultList();
        auto* edit = Child<QLineEdit>(*window, "Edit1");
        auto* counter = Child<QLabel>(*window, "licznik");

        SelectRows(*window, {0});
        edit->setText(QStringLiteral("miłość"));
        window->SpeedButton3Click();
        QCOMPARE(counter->text(), QStringLiteral("Wyszukane z wyrażeniem: \"\", w liczbie: 5"));
        QCOMPARE(preview.toPlainText(), QString());
        QVERIFY(window->SelectedTexts().empty());
        // Tab brings the focus to the list; the first Down selects the first row.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &list);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(preview.toPlainText(), kFiveQuotes[0]);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(window->SelectedTexts(), std::vector<std::string>{ToCp1250(kFiveQuotes[1])});

        window->SpeedButton4onclick();
        QCOMPARE(counter->text(), QStringLiteral("Wylosowane cytaty, w liczbie: 50"));
        QCOMPARE(preview.toPlainText(), QString());
        QVERIFY(window->SelectedTexts().empty());
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(preview.toPlainText(), RowTexts(*window).at(0));

        edit->setText(QStringLiteral("zolw"));
        window->SpeedButton1Click();
        QCOMPARE(counter->text(), QStringLiteral("Wyszukane z wyrażeniem: \"zolw\", w liczbie: 0"));
        QCOMPARE(preview.toPlainText(),
                 QStringLiteral("Nic nie znaleziono. Spróbuj włączyć „Szukaj bez polskich znaków” w menu Zynor."));
    }

    // The hint shows only where the option could find what was meant.
    void theNothingFoundHintOnlyWhenTheOptionCouldHelp()
    {
        struct Case {
            const char* name;
            QString phrase;
            SearchRule rule;
            std::size_t rows;
            bool hint;
        };
        const Case cases[] = {
            {"typed without Polish letters", QStringLiteral("zolw"), SearchRule::LettersAToZ, 0, true},
            {"capitals a to z", QStringLiteral("ZOLW"), SearchRule::LettersAToZ, 0, true},
            {"quotes and dashes are no letters", QStringLiteral("„zolw” – ryba"), SearchRule::LettersAToZ, 0, true},
            {"Polish letters typed", QStringLiteral("żółw"), SearchRule::LettersAToZ, 0, false},
            {"a Polish capital typed", QStringLiteral("Lodz Ł"), SearchRule::LettersAToZ, 0, false},
            {"no letter at all", QStringLiteral("1984"), SearchRule::LettersAToZ, 0, false},
            {"the option already on", QStringLiteral("zolw"), SearchRule::WithoutPolishLetters, 0, false},
            {"something found", QStringLiteral("zolw"), SearchRule::LettersAToZ, 3, false},
        };
        for (const Case& c : cases) {
            const Listing search{Listing::Kind::Search, ToCp1250(c.phrase), c.rule, WordRule::WholePhrase};
            QVERIFY2(NothingFoundHint(search, c.rows).isEmpty() != c.hint, c.name);
        }
        QVERIFY(NothingFoundHint(Listing{Listing::Kind::All, {}, {}, {}}, 0).isEmpty());
    }

    // A row cut short ends with "…" and shows its quotation as a tooltip, at
    // most kToolTipLength characters of it, escaped; a row shown whole has none.
    void aRowCutShortShowsItsQuotationAsATooltip()
    {
        QString longQuote = QStringLiteral("Długi cytat:");
        while (longQuote.size() <= RowDelegate::kToolTipLength)
            longQuote += QStringLiteral(" a<b & c");
        AppFolder folder({QStringLiteral("Krótki."), longQuote});
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        QCOMPARE(view.textElideMode(), Qt::ElideRight);
        const auto tipAt = [&](int row) {
            const QPoint point = view.visualRect(window->Results().index(row, 0)).center();
            QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
            QApplication::sendEvent(view.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(0), QString());
        const QString tip = tipAt(1);
        QVERIFY2(tip.startsWith(QStringLiteral("<p>Długi cytat: a&lt;b &amp; c")), qPrintable(tip));
        QVERIFY(tip.endsWith(QStringLiteral("…</p>")));
        QVERIFY(tip.contains(longQuote.left(RowDelegate::kToolTipLength).toHtmlEscaped()));
        QVERIFY(!tip.contains(longQuote.left(RowDelegate::kToolTipLength + 1).toHtmlEscaped()));
        tipAt(0);
        QTRY_VERIFY(!QToolTip::isVisible()); // a row shown whole hides the tip
    }

    void clicksSelectRows()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                              view.visualRect(window->Results().index(row)).center());
        };
        click(3, Qt::NoModifier);
        QCOMPARE(window->Preview().toPlainText(), kFiveQuotes[3]);
        click(1, Qt::ControlModifier);
        QCOMPARE(window->Preview().toPlainText(), kFiveQuotes[1]);
        QCOMPARE(window->SelectedTexts(), (std::vector<std::string>{ToCp1250(kFiveQuotes[1]), ToCp1250(kFiveQuotes[3])}));
        click(4, Qt::ShiftModifier);
        QCOMPARE(window->SelectedTexts().size(), 4u);
    }

    // A click keeps only the row clicked; the edit box waits for the rename
    // gesture, a second slow click on the text of the only selected, focused
    // row, or for F2.
    void onlyASlowSecondClickOnTheTextOpensTheEditBox()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        view.setFocus();
        const auto onText = [&](int row) {
            const QRect cell = view.visualRect(window->Results().index(row));
            return QPoint(cell.left() + view.iconSize().width() + 12, cell.center().y());
        };
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, onText(row));
        };
        // Long enough for a waiting edit box to have opened.
        const auto settle = [] { QTest::qWait(QApplication::doubleClickInterval() + 150); };
        const auto editing = [&] {
            const QList<QLineEdit*> editors = view.findChildren<QLineEdit*>();
            return std::any_of(editors.begin(), editors.end(), [](const QLineEdit* e) { return e->isVisible(); });
        };
        const auto selected = [&] { return window->SelectedTexts(); };

        click(1);
        click(4, Qt::ShiftModifier);
        QCOMPARE(selected().size(), 4u);
        click(2);
        settle();
        QCOMPARE(selected(), std::vector<std::string>{ToCp1250(kFiveQuotes[2])});
        QVERIFY(!editing());

        // Not the gesture: a Ctrl+click, a double click, a click beside the
        // text, a click while the focus was elsewhere.
        click(2, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        settle();
        QVERIFY(!editing());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, onText(2));
        settle();
        QVERIFY(!editing());
        const QRect cell = view.visualRect(window->Results().index(2));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
        settle();
        QVERIFY(!editing());
        Child<QLineEdit>(*window, "Edit1")->setFocus();
        click(2);
        settle();
        QVERIFY(!editing());
        QCOMPARE(selected(), std::vector<std::string>{ToCp1250(kFiveQuotes[2])});

        // The gesture, then Esc; F2 edits the focused row too.
        click(2);
        QVERIFY(!editing()); // the box waits out a double click
        QTRY_VERIFY(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!editing());
        click(3);
        QTest::keyClick(&view, Qt::Key_F2);
        QVERIFY(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(RowTexts(*window), kFiveQuotes);
    }

    // The welcome text's empty line shows nothing but the background, even
    // with the cursor just put there. Selecting with the keyboard still
    // works, and the plain keys scroll.
    void theFocusedPreviewShowsNoCaretYetSelectsAndScrolls()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        PreviewPane& preview = window->Preview();
        preview.setFocus();
        QVERIFY(preview.hasFocus());
        const QTextBlock empty = preview.document()->findBlockByNumber(4);
        QVERIFY(empty.text().isEmpty());
        preview.setTextCursor(QTextCursor(empty));
        const QImage shown = preview.viewport()->grab().toImage();
        const QRect line = preview.cursorRect().adjusted(-4, 0, 4, 0);
        const QColor background = preview.palette().color(QPalette::Base);
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x)
                QCOMPARE(shown.pixelColor(x, y), background);
        }
        preview.moveCursor(QTextCursor::Start);

        QTest::keyClick(&preview, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(preview.textCursor().selectedText(), QStringLiteral("Witamy w programie Zynor 4."));

        QScrollBar* bar = preview.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QTest::keyClick(&preview, Qt::Key_Down);
        QCOMPARE(bar->value(), 1);
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(&preview, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(preview.textCursor().hasSelection());
    }

    void anEditedRowKeepsItsTextAndTheCollectionItsLine()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        window->SpeedButton3Click();
        ResultView& view = window->ResultList();
        const QModelIndex second = window->Results().index(1);
        view.setCurrentIndex(second);
        view.edit(second);
        auto* editor = view.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Zmieniony cytat ąę"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(FromCp1250(window->Results().TextAt(1)), QStringLiteral("Zmieniony cytat ąę"));
        QCOMPARE(window->SelectedTexts(), std::vector<std::string>{ToCp1250(QStringLiteral("Zmieniony cytat ąę"))});
        QCOMPARE(FromCp1250(window->Collection().Line(1)), kFiveQuotes[1]);

        // Esc drops an edit.
        view.edit(second);
        editor = view.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("porzucony"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!view.findChild<QLineEdit*>() || !view.findChild<QLineEdit*>()->isVisible());
        QCOMPARE(FromCp1250(window->Results().TextAt(1)), QStringLiteral("Zmieniony cytat ąę"));

        window->SpeedButton3Click();
        QCOMPARE(FromCp1250(window->Results().TextAt(1)), kFiveQuotes[1]);
    }

    // The dialog opens at the font as shown, also for a stored cell height
    // (a negative size), which an unchanged choice keeps.
    void aFontChangeKeepsTheColourAndCancelKeepsTheFont()
    {
        AppFolder folder(kFiveQuotes);
        folder.WriteConfig("[Wyniki_font]\r\ncolor=32768\r\nsize=-11\r\n");
        TMainFrm window(folder.Path());
        QWidget& list = window.ResultList();
        const QFont before = list.font();

        DesktopDoubles desktop;
        desktop.fonts = [](const QFont&) { return std::optional<QFont>(); };
        window.czcionka1Click();
        QCOMPARE(list.font(), before);

        QFont initialSeen;
        desktop.fonts = [&](const QFont& initial) {
            initialSeen = initial;
            return std::optional<QFont>(initial);
        };
        window.czcionka1Click();
        QCOMPARE(initialSeen.pixelSize(), before.pixelSize());
        QCOMPARE(initialSeen.family(), before.family());
        QCOMPARE(list.font(), before);
        QCOMPARE(DescribeFont(list).size, -11);

        desktop.fonts = [&](const QFont&) {
            QFont chosen(QStringLiteral("DejaVu Serif"), 14);
            chosen.setWeight(QFont::Bold);
            chosen.setItalic(true);
            return std::optional<QFont>(chosen);
        };
        window.czcionka1Click();
        QCOMPARE(DescribeFont(list).size, 14);
        QCOMPARE(list.font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(list.font().bold());
        QVERIFY(list.font().italic());
        QCOMPARE(list.palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(window.Preview().font().family(), QStringLiteral("MS Sans Serif"));
    }

    void theSplitterClosesAndLimitsThePreview()
    {
        AppFolder folder(kFiveQuotes);
        auto window = ShownWindow(folder);
        QVERIFY(window);
        auto* splitter = Child<SplitterBar>(*window, "Splitter1");
        const int list = window->ResultList().height();
        struct Drag {
            int dy;
            int height;
        };
        // The preview starts 100 high.
        const Drag drags[] = {{-20, 80}, {-69, 31}, {-70, 0}, {-100, 0}, {50, 150}, {list, 100 + list - 30}};
        for (const Drag& drag : drags)
            QCOMPARE(splitter->HeightAfterDrag(drag.dy), drag.height);

        const QPoint grip(splitter->width() / 2, 1);
        QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
        QTest::mouseMove(splitter, grip + QPoint(0, -80));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(0, -80));
        QCOMPARE(window->Preview().height(), 0);
        QCOMPARE(window->ResultList().y(), splitter->y() + splitter->height());
    }
};

ZYNOR_WINDOW_TEST_MAIN(ResultListTest)
#include "resultlist_test.moc"
