// Browsing as readers do: the menu "Przeglądaj", the author and topic
// indexes, the favourites and the quotation of the day, each filling the
// result list with its own counter and page heading.

#include "core/quotationofday.h"
#include "core/system.h"
#include "platform/messagebox.h"
#include "platform/qtcodec.h"
#include "tests/support/exportfakes.h"
#include "tests/support/desktopdoubles.h"
#include "tests/support/windowdriver.h"
#include "ui/browsemenu.h"
#include "ui/indeks.h"
#include "ui/mainfrm.h"
#include "ui/previewpane.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace zynor;
using namespace zynor::test;

namespace {

const QStringList kQuotes = {
    QStringLiteral("Kto pyta, nie błądzi."),                                           // 0
    QStringLiteral("Szlachetne zdrowie — Jan Kochanowski, „Na zdrowie”"),              // 1
    QStringLiteral("Bo to jest wieszcza najjaśniejsza chwała — Juliusz Słowacki"),     // 2
    QStringLiteral("Litwo! Ojczyzno moja! — Adam Mickiewicz, „Pan Tadeusz”"),          // 3
    QStringLiteral("Kamień na kamieniu — Juliusz Słowacki, „Testament mój”"),          // 4
    QStringLiteral("Gdzie kucharek sześć, tam nie ma co jeść."),                       // 5
};

QString Counter(const TMainFrm& window) { return Child<QLabel>(window, "licznik")->text(); }

// Runs work once the next modal window is up, and closes it if work left it open.
void WithModal(const std::function<void(QWidget& modal)>& work)
{
    QTimer::singleShot(0, [work] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget* modal = QApplication::activeModalWidget();
        work(*modal);
        if (modal->isVisible())
            QTest::keyClick(modal, Qt::Key_Escape);
    });
}

QStringList EntryNames(const QMenu& menu)
{
    QStringList names;
    for (const QAction* entry : menu.actions())
        names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    return names;
}

// The letters marked with '&' in the menu's captions, each once.
bool AcceleratorsDistinct(const QMenu& menu)
{
    QString letters;
    for (const QAction* entry : menu.actions()) {
        const qsizetype amp = entry->text().indexOf(QLatin1Char('&'));
        if (amp < 0)
            continue;
        const QChar letter = entry->text().at(amp + 1).toLower();
        if (letters.contains(letter))
            return false;
        letters += letter;
    }
    return true;
}

} // namespace

class BrowseTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { m_folder.emplace(kQuotes); }
    void cleanup() { m_folder.reset(); }

    void theMenuStandsBetweenZynorAndInformacje()
    {
        TMainFrm window(m_folder->Path());
        const QList<QAction*> titles = window.menuBar()->actions();
        QCOMPARE(titles.size(), 3);
        QCOMPARE(titles[1]->text(), QStringLiteral("&Przeglądaj"));
        QMenu& menu = *titles[1]->menu();
        QCOMPARE(menu.objectName(), QStringLiteral("Przegladaj1"));
        QCOMPARE(EntryNames(menu), (QStringList{"AutorzyCytatow1", "Tematy1", "Ulubione1", "-", "DodajDoUlubionych1",
                                                "UsunZUlubionych1", "-", "CytatDnia1"}));
        QCOMPARE(Action(window, "AutorzyCytatow1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        QCOMPARE(Action(window, "Tematy1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QCOMPARE(Action(window, "Ulubione1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+U")));
        QCOMPARE(Action(window, "DodajDoUlubionych1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        QCOMPARE(Action(window, "UsunZUlubionych1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
        QVERIFY(Action(window, "CytatDnia1")->shortcut().isEmpty());
        QVERIFY(AcceleratorsDistinct(menu));

        const QMenu& popup = *Child<QMenu>(window, "PopupMenu1");
        const QStringList popupNames = EntryNames(popup);
        const qsizetype add = popupNames.indexOf(QStringLiteral("DodajDoUlubionych2"));
        QVERIFY(add > 0);
        QCOMPARE(popupNames.mid(add - 1), (QStringList{"-", "DodajDoUlubionych2", "UsunZUlubionych2", "-", "czcionka1"}));
        QVERIFY(AcceleratorsDistinct(popup));
    }

    void altPOpensTheMenu()
    {
        const auto window = ShownWindow(*m_folder);
        QVERIFY(window);
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("Przegladaj1"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    // Ctrl+U from the search box: the index filters as the user types, Enter
    // lists the author's quotations in collection order with their counter.
    void authorIndexListsTheAuthorChosen()
    {
        const auto window = ShownWindow(*m_folder);
        QVERIFY(window);
        QStringList shown;
        WithModal([&](QWidget& modal) {
            QCOMPARE(modal.objectName(), QStringLiteral("AutorzyCytatow"));
            auto* list = Child<QListView>(modal, "Lista1");
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown << list->model()->index(row, 0).data().toString();
            QTest::keyClicks(Child<QLineEdit>(modal, "Filtr1"), QStringLiteral("slowacki"));
            QCOMPARE(list->model()->rowCount(), 1);
            QTest::keyClick(Child<QLineEdit>(modal, "Filtr1"), Qt::Key_Return);
        });
        QTest::keyClick(Child<QLineEdit>(*window, "Edit1"), Qt::Key_U, Qt::ControlModifier);
        QTRY_COMPARE(RowTexts(*window), (QStringList{kQuotes[2], kQuotes[4]}));
        QCOMPARE(shown, (QStringList{"Przysłowia i powiedzenia (2)", "Jan Kochanowski (1)", "Adam Mickiewicz (1)",
                                     "Juliusz Słowacki (2)"}));
        QCOMPARE(Counter(*window), QStringLiteral("Cytaty autora: Juliusz Słowacki, w liczbie: 2"));
        QCOMPARE(window->CurrentListing().kind, Listing::Kind::Author);

        // The page's heading names the listing in the same words.
        m_folder->CopyShippedTemplate();
        const std::string page = m_folder->Path() + "strona.html";
        DesktopDoubles desktop;
        desktop.UseSaveNames(std::make_unique<ScriptedNames>(page));
        SelectRows(*window, {0});
        window->ZapiszZaznaczone();
        QVERIFY(ReadBytes(page).find("<font class=header>Cytaty autora: Juliusz S\xB3owacki, w liczbie: 2</font><br><br><ol>") !=
                std::string::npos);

        // A search replaces the listing as usual.
        window->SpeedButton3Click();
        QCOMPARE(RowTexts(*window), kQuotes);
        QCOMPARE(Counter(*window), QStringLiteral("Wyszukane z wyrażeniem: \"\", w liczbie: 6"));
        QCOMPARE(window->CurrentListing().kind, Listing::Kind::All);
    }

    void aTopicListsItsQuotationsAndNoTopicFileSaysSo()
    {
        TMainFrm window(m_folder->Path());
        DesktopDoubles messages;
        window.ResultList().setFocus();
        Action(window, "Tematy1")->trigger();
        QCOMPARE(messages.asked.size(), std::size_t(1));
        QVERIFY(messages.asked[0].text.find("nie mają tematów") != std::string::npos);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // The topic file names the quotations by their text; one the collection lacks is ignored.
        m_folder.emplace(kQuotes);
        WriteBytes(m_folder->DataFile("cytaty/tematy.txt"),
                   ToCp1250(QStringLiteral("zdrowie\t%1\r\nczas zdrowie\t%2\r\nzdrowie\tnie ma go w zbiorze\r\n")
                                .arg(kQuotes[5], kQuotes[1])));
        TMainFrm tagged(m_folder->Path());
        QStringList shown;
        WithModal([&](QWidget& modal) {
            auto* list = Child<QListView>(modal, "Lista1");
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown << list->model()->index(row, 0).data().toString();
            QTest::keyClicks(Child<QLineEdit>(modal, "Filtr1"), QStringLiteral("zd"));
            QTest::keyClick(Child<QLineEdit>(modal, "Filtr1"), Qt::Key_Enter);
        });
        Action(tagged, "Tematy1")->trigger();
        QCOMPARE(shown, (QStringList{"czas (1)", "zdrowie (2)"}));
        QCOMPARE(RowTexts(tagged), (QStringList{kQuotes[1], kQuotes[5]}));
        QCOMPARE(Counter(tagged), QStringLiteral("Temat: zdrowie, w liczbie: 2"));
    }

    // Ctrl+D on three rows: they get their star, the file holds them, the
    // entries follow the selection, and the next run lists them, with a
    // favourite the collection no longer has.
    void favouritesSurviveARestartAndListWithTheirStar()
    {
        const std::string file = m_folder->DataFile("ulubione.txt");
        {
            const auto window = ShownWindow(*m_folder);
            QVERIFY(window);
            window->SpeedButton3Click();
            window->ResultList().setFocus();
            QVERIFY(!Action(*window, "DodajDoUlubionych1")->isEnabled());
            SelectRows(*window, {4, 0, 2});
            QVERIFY(Action(*window, "DodajDoUlubionych1")->isEnabled());
            QVERIFY(!Action(*window, "UsunZUlubionych1")->isEnabled());
            QTest::keyClick(&window->ResultList(), Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(ReadBytes(file), ToCp1250(kQuotes[0] + "\r\n" + kQuotes[2] + "\r\n" + kQuotes[4] + "\r\n"));
            QVERIFY(window->Results().index(2).data(ResultModel::kFavouriteRole).toBool());
            QVERIFY(!window->Results().index(1).data(ResultModel::kFavouriteRole).toBool());
            QVERIFY(!Action(*window, "DodajDoUlubionych2")->isEnabled());
            QVERIFY(Action(*window, "UsunZUlubionych2")->isEnabled());
            SelectRows(*window, {1});
            QVERIFY(Action(*window, "DodajDoUlubionych1")->isEnabled());
            QVERIFY(Action(*window, "UsunZUlubionych1")->isEnabled());
        }
        // The collection changes: one favourite is gone from it, yet lists.
        QStringList changed = kQuotes;
        changed.removeAt(2);
        m_folder.emplace(changed);
        WriteBytes(m_folder->DataFile("ulubione.txt"), ToCp1250(kQuotes[0] + "\r\n" + kQuotes[2] + "\r\n"));
        TMainFrm window(m_folder->Path());
        Action(window, "Ulubione1")->trigger();
        QCOMPARE(RowTexts(window), (QStringList{kQuotes[0], kQuotes[2]}));
        QCOMPARE(Counter(window), QStringLiteral("Ulubione, w liczbie: 2"));
        QVERIFY(window.Results().index(1).data(ResultModel::kFavouriteRole).toBool());

        // Removed: the star goes, the file follows.
        SelectRows(window, {0});
        Action(window, "UsunZUlubionych1")->trigger();
        QCOMPARE(ReadBytes(m_folder->DataFile("ulubione.txt")), ToCp1250(kQuotes[2] + "\r\n"));
        QVERIFY(!window.Results().index(0).data(ResultModel::kFavouriteRole).toBool());
    }

    void favouritesThatCannotBeWrittenStayForTheSession()
    {
        std::filesystem::create_directory(m_folder->DataFile("ulubione.txt"));
        TMainFrm window(m_folder->Path());
        DesktopDoubles messages;
        window.SpeedButton3Click();
        SelectRows(window, {1});
        Action(window, "DodajDoUlubionych1")->trigger();
        QCOMPARE(messages.asked.size(), std::size_t(1));
        QVERIFY(messages.asked[0].text.find("ulubione.txt") != std::string::npos);
        QVERIFY(window.Results().index(1).data(ResultModel::kFavouriteRole).toBool());
        Action(window, "Ulubione1")->trigger();
        QCOMPARE(RowTexts(window), QStringList{kQuotes[1]});
    }

    void theWelcomeRowIsNoFavourite()
    {
        TMainFrm window(m_folder->Path());
        SelectRows(window, {0});
        QVERIFY(!Action(window, "DodajDoUlubionych1")->isEnabled());
    }

    // The same quotation zynor-cytat -d prints today, selected and previewed.
    void quotationOfTheDayIsSelectedAndPreviewed()
    {
        TMainFrm window(m_folder->Path());
        Action(window, "CytatDnia1")->trigger();
        const QString expected = kQuotes[static_cast<qsizetype>(QuotationOfTheDay(kQuotes.size(), LocalDateToday()))];
        QCOMPARE(RowTexts(window), QStringList{expected});
        QCOMPARE(window.ResultList().FirstSelectedRow(), 0);
        QCOMPARE(window.Preview().Text(), expected);
        QCOMPARE(Counter(window), QStringLiteral("Cytat dnia"));
    }

    // The index window alone: the filter ignores case and Polish letters,
    // the arrows move from the filter box, Esc chooses nothing.
    void indexWindowFiltersAndChooses()
    {
        const std::vector<IndexEntry> entries = {{ToCp1250(QStringLiteral("Juliusz Słowacki")), 12},
                                                 {ToCp1250(QStringLiteral("Jan Kochanowski")), 3},
                                                 {ToCp1250(QStringLiteral("Łukasz Górnicki")), 1}};
        struct Case {
            const char* typed;
            QStringList shown;
            int downs;
            std::optional<std::size_t> chosen;
        };
        const Case cases[] = {
            {"", {"Juliusz Słowacki (12)", "Jan Kochanowski (3)", "Łukasz Górnicki (1)"}, 1, 1},
            {"SŁO", {"Juliusz Słowacki (12)"}, 0, 0},
            {"lukasz gor", {"Łukasz Górnicki (1)"}, 0, 2},
            {"j", {"Juliusz Słowacki (12)", "Jan Kochanowski (3)"}, 5, 1},
            {"xyz", {}, 0, std::nullopt},
        };
        for (const Case& c : cases) {
            Tindeks index(QStringLiteral("Autorzy cytatów"), QStringLiteral("Autorzy"), entries);
            index.show();
            auto* filter = Child<QLineEdit>(index, "Filtr1");
            // Typed as a paste would: QTest types ASCII keys only.
            filter->insert(QString::fromUtf8(c.typed));
            auto* list = Child<QListView>(index, "Lista1");
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown << list->model()->index(row, 0).data().toString();
            QCOMPARE(shown, c.shown);
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(filter, Qt::Key_Down);
            QTest::keyClick(filter, Qt::Key_Return);
            QCOMPARE(index.Chosen(), c.chosen);
            QCOMPARE(index.isVisible(), !c.chosen.has_value());
        }

        Tindeks index(QStringLiteral("Tematy"), QStringLiteral("Tematy"), entries);
        index.show();
        QTest::keyClick(Child<QLineEdit>(index, "Filtr1"), Qt::Key_Escape);
        QVERIFY(!index.isVisible());
        QCOMPARE(index.Chosen(), std::nullopt);
    }

private:
    std::optional<AppFolder> m_folder;
};

ZYNOR_WINDOW_TEST_MAIN(BrowseTest)
#include "browse_test.moc"
