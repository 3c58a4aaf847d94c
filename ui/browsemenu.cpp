#include "ui/browsemenu.h"

#include "core/error.h"
#include "core/quotationofday.h"
#include "core/scan.h"
#include "core/system.h"
#include "platform/favouritesfile.h"
#include "platform/messagebox.h"
#include "platform/qtcodec.h"
#include "platform/topicfile.h"
#include "ui/busystate.h"
#include "ui/desktopservices.h"
#include "ui/exceptionreport.h"
#include "ui/indeks.h"
#include "ui/listing.h"
#include "ui/mainfrm.h"
#include "ui/resultmodel.h"
#include "ui/resultrows.h"
#include "ui/resultview.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

#include <algorithm>
#include <span>

namespace zynor {

namespace {

// The quotations of a collection: every line but the closing one.
std::span<const LineSpan> Quotations(const Baza& baza)
{
    const std::vector<LineSpan>& lines = baza.Spans();
    return std::span<const LineSpan>(lines).first(lines.empty() ? 0 : lines.size() - 1);
}

// A listing that browses the collection: an author or a topic by its name.
Listing Browsing(Listing::Kind kind, std::string name = {})
{
    Listing listing;
    listing.kind = kind;
    listing.name = std::move(name);
    return listing;
}

} // namespace

// Fills the result list as a search does, unless a scan runs (then false):
// cleared, filled by fill, described by listing with the count of its rows.
bool BrowseMenu::ShowListing(Listing listing, const std::function<void(ResultSink&)>& fill)
{
    if (m_window.Busy().IsBusy())
        return false;
    ResultModel& model = m_window.Results();
    {
        const BatchScope batch(model);
        model.Clear();
        fill(model);
    }
    listing.count = model.Count();
    m_window.SetListing(std::move(listing));
    return true;
}

BrowseMenu::BrowseMenu(TMainFrm& window, QMenuBar& bar, QMenu& listMenu) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("BrowseMenu"));
    CreateMenu(bar, listMenu);
    m_model = &window.Results();
    m_model->SetFavourites(&m_favourites);
    connect(&window, &TMainFrm::Painted, this, [this] { RunCommand([this] { LoadFavourites(); }); });
    ResultView& list = window.ResultList();
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, &BrowseMenu::UpdateFavouriteEntries);
    connect(&window.Results(), &QAbstractItemModel::modelReset, this, &BrowseMenu::UpdateFavouriteEntries);
    connect(&window.Results(), &QAbstractItemModel::dataChanged, this, &BrowseMenu::UpdateFavouriteEntries);
    // The search box and the preview know keys of their own for some of
    // these shortcuts (Ctrl+U clears a line); the menu's come first.
    for (const char* name : {"Edit1", "Memo1"}) {
        if (QWidget* widget = window.findChild<QWidget*>(QLatin1String(name)))
            widget->installEventFilter(this);
    }
    UpdateFavouriteEntries();
}

BrowseMenu::~BrowseMenu()
{
    // Destroyed as a child of the window, after the window's own members:
    // the window must not be touched here.
    if (m_model)
        m_model->SetFavourites(nullptr);
}

QAction* BrowseMenu::AddEntry(QMenu& menu, const char* name, const QString& caption, void (BrowseMenu::*handler)(),
                              const QKeySequence& shortcut, QAction* before)
{
    auto* action = new QAction(caption, &m_window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    menu.insertAction(before, action);
    m_entries.push_back(action);
    return action;
}

void BrowseMenu::CreateMenu(QMenuBar& bar, QMenu& listMenu)
{
    auto* przegladaj = new QMenu(QStringLiteral("&Przeglądaj"), &bar);
    przegladaj->setObjectName(QStringLiteral("Przegladaj1"));
    przegladaj->menuAction()->setObjectName(QStringLiteral("Przegladaj1Action"));
    auto* informacje = bar.findChild<QMenu*>(QStringLiteral("Informacje1"));
    bar.insertMenu(informacje != nullptr ? informacje->menuAction() : nullptr, przegladaj);

    AddEntry(*przegladaj, "AutorzyCytatow1", QStringLiteral("&Autorzy cytatów…"),
             &BrowseMenu::AutorzyCytatow1Click, QKeySequence(Qt::CTRL | Qt::Key_U));
    AddEntry(*przegladaj, "Tematy1", QStringLiteral("&Tematy…"), &BrowseMenu::Tematy1Click,
             QKeySequence(Qt::CTRL | Qt::Key_T));
    AddEntry(*przegladaj, "Ulubione1", QStringLiteral("&Ulubione"),
             &BrowseMenu::Ulubione1Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    przegladaj->addSeparator();
    m_addEntries.push_back(AddEntry(*przegladaj, "DodajDoUlubionych1", QStringLiteral("&Dodaj do ulubionych"),
                                    &BrowseMenu::DodajDoUlubionych1Click, QKeySequence(Qt::CTRL | Qt::Key_D)));
    m_removeEntries.push_back(AddEntry(*przegladaj, "UsunZUlubionych1", QStringLiteral("Usuń z ulubio&nych"),
                                       &BrowseMenu::UsunZUlubionych1Click,
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)));
    przegladaj->addSeparator();
    AddEntry(*przegladaj, "CytatDnia1", QStringLiteral("&Cytat dnia"), &BrowseMenu::CytatDnia1Click, {});

    // In the list's menu after its commands on the selected rows, before the
    // separator of "Czcionka". Its "&Drukuj" takes D, so the caption marks U.
    // The keys are the main menu's; these answer only while the menu is open.
    QAction* before = nullptr;
    const QList<QAction*> popupEntries = listMenu.actions();
    for (qsizetype i = 1; i < popupEntries.size(); ++i) {
        if (popupEntries[i]->objectName() == QLatin1String("czcionka1") && popupEntries[i - 1]->isSeparator())
            before = popupEntries[i - 1];
    }
    listMenu.insertSeparator(before);
    QAction* add2 = AddEntry(listMenu, "DodajDoUlubionych2", QStringLiteral("Dodaj do &ulubionych"),
                             &BrowseMenu::DodajDoUlubionych1Click, QKeySequence(Qt::CTRL | Qt::Key_D), before);
    QAction* remove2 = AddEntry(listMenu, "UsunZUlubionych2", QStringLiteral("Usuń z ulubio&nych"),
                                &BrowseMenu::UsunZUlubionych1Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                                before);
    for (QAction* twin : {add2, remove2})
        twin->setShortcutContext(Qt::WidgetShortcut);
    m_addEntries.push_back(add2);
    m_removeEntries.push_back(remove2);
}

const AuthorIndex& BrowseMenu::Authors()
{
    if (!m_authors)
        m_authors.emplace(m_window.Collection().Text(), Quotations(m_window.Collection()));
    return *m_authors;
}

const TopicIndex& BrowseMenu::Topics()
{
    if (!m_topics) {
        const Baza& baza = m_window.Collection();
        m_topics.emplace(baza.Text(), Quotations(baza), ReadTopicFile(TopicFileFor(m_window.Paths().Collection())));
    }
    return *m_topics;
}

void BrowseMenu::ListAuthor(std::size_t author)
{
    const AuthorIndex::Author& chosen = Authors().Authors().at(author);
    const auto quotations = Authors().Quotations(chosen);
    ShowListing(Browsing(Listing::Kind::Author, chosen.name), [&](ResultSink& rows) {
        for (const std::uint32_t q : quotations)
            rows.AppendLine(q, kQuotationIcon);
    });
}

void BrowseMenu::ListTopic(std::size_t topic)
{
    const auto quotations = Topics().Quotations(topic);
    ShowListing(Browsing(Listing::Kind::Topic, TopicNames().at(topic)), [&](ResultSink& rows) {
        for (const std::uint32_t q : quotations)
            rows.AppendLine(q, kQuotationIcon);
    });
}

void BrowseMenu::AutorzyCytatow1Click()
{
    RunCommand([this] {
        if (m_window.Busy().IsBusy())
            return;
        std::vector<IndexEntry> entries;
        for (const AuthorIndex::Author& author : Authors().Authors())
            entries.push_back({author.name, author.count});
        Tindeks index(QStringLiteral("Autorzy cytatów"), QStringLiteral("Autorzy"), std::move(entries), &m_window);
        index.setObjectName(QStringLiteral("AutorzyCytatow"));
        if (index.exec() == QDialog::Accepted && index.Chosen())
            ListAuthor(*index.Chosen());
    });
}

void BrowseMenu::Tematy1Click()
{
    RunCommand([this] {
        if (m_window.Busy().IsBusy())
            return;
        if (Topics().Empty()) {
            Desktop().showMessage(&m_window, MessageRequest{ApplicationTitle().toStdString(),
                                                  "Cytaty tego zbioru nie mają tematów. Tematy nadaje im program "
                                                  "zynor-import (opisany w pomocy).",
                                                  MessageIcon::Information, MessageButtons::Ok});
            return;
        }
        // The topics that have quotations, by their place in the vocabulary.
        std::vector<std::size_t> topics;
        std::vector<IndexEntry> entries;
        for (std::size_t topic = 0; topic < kTopics.size(); ++topic) {
            if (Topics().Quotations(topic).empty())
                continue;
            topics.push_back(topic);
            entries.push_back({TopicNames()[topic], Topics().Quotations(topic).size()});
        }
        Tindeks index(QStringLiteral("Tematy"), QStringLiteral("Tematy"), std::move(entries), &m_window);
        index.setObjectName(QStringLiteral("TematyCytatow"));
        if (index.exec() == QDialog::Accepted && index.Chosen())
            ListTopic(topics.at(*index.Chosen()));
    });
}

void BrowseMenu::Ulubione1Click()
{
    RunCommand([this] {
        LoadFavourites();
        // As texts of their own, so a favourite the collection lacks lists too.
        ShowListing(Browsing(Listing::Kind::Favourites), [&](ResultSink& rows) {
            for (const std::string_view text : m_favourites.Texts())
                rows.AppendText(std::string(text), kQuotationIcon);
        });
    });
}

void BrowseMenu::CytatDnia1Click()
{
    RunCommand([this] {
        const std::size_t quotations = Quotations(m_window.Collection()).size();
        const bool listed = ShowListing(Browsing(Listing::Kind::QuotationOfTheDay),
                                                 [&](ResultSink& rows) {
                                                     if (quotations > 0)
                                                         rows.AppendLine(QuotationOfTheDay(quotations, LocalDateToday()),
                                                                         kQuotationIcon);
                                                 });
        ResultView& list = m_window.ResultList();
        if (listed && m_window.Results().rowCount() > 0) {
            const QModelIndex first = m_window.Results().index(0);
            list.selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    });
}

void BrowseMenu::DodajDoUlubionych1Click()
{
    RunCommand([this] { ChangeFavourites(true); });
}

void BrowseMenu::UsunZUlubionych1Click()
{
    RunCommand([this] { ChangeFavourites(false); });
}

// The change stays for the session whatever becomes of the file; a file that
// cannot be written is told once per change, in words, with its place.
void BrowseMenu::ChangeFavourites(bool add)
{
    LoadFavourites();
    const std::vector<std::string> texts = SelectedQuotations();
    const std::size_t changed = add ? m_favourites.Add(texts) : m_favourites.Remove(texts);
    if (changed == 0)
        return;
    m_window.ResultList().viewport()->update();
    UpdateFavouriteEntries();
    // A file that could not be read was told of when it was read.
    const std::string path = m_window.Paths().FavouritesFile();
    if (!m_favouritesWritable || WriteFavourites(path, m_favourites) == ReplaceResult::Written)
        return;
    Desktop().showMessage(&m_window,
                MessageRequest{ApplicationTitle().toStdString(),
                               "Nie można zapisać ulubionych cytatów w pliku " + path +
                                   ". Zmiana obowiązuje do zamknięcia programu.",
                               MessageIcon::Stop, MessageButtons::Ok});
}

void BrowseMenu::LoadFavourites()
{
    if (m_favouritesLoaded)
        return;
    m_favouritesLoaded = true;
    const std::string path = m_window.Paths().FavouritesFile();
    try {
        m_favourites = ReadFavourites(path);
    } catch (const Error&) {
        // Writing over a file that could not be read would lose what it holds.
        m_favouritesWritable = false;
        Desktop().showMessage(&m_window, MessageRequest{ApplicationTitle().toStdString(),
                                              "Nie można odczytać ulubionych cytatów z pliku " + path +
                                                  ". Zmiany ulubionych obowiązują do zamknięcia programu.",
                                              MessageIcon::Stop, MessageButtons::Ok});
    }
    m_window.ResultList().viewport()->update();
    UpdateFavouriteEntries();
}

std::vector<std::string> BrowseMenu::SelectedQuotations() const
{
    const ResultModel& model = m_window.Results();
    const ResultRows rows(m_window.ResultList());
    std::vector<std::string> texts;
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (rows.IsSelected(row) && model.IconAt(row) == kQuotationIcon)
            texts.emplace_back(rows.Text(row));
    }
    return texts;
}

// Each entry is enabled only when it would change something: adding while a
// selected quotation is no favourite, removing while one is.
void BrowseMenu::UpdateFavouriteEntries()
{
    const ResultModel& model = m_window.Results();
    const ResultRows rows(m_window.ResultList());
    bool canAdd = false;
    bool canRemove = false;
    for (int row = 0; row < rows.RowCount() && !(canAdd && (canRemove || m_favourites.Count() == 0)); ++row) {
        if (!rows.IsSelected(row) || model.IconAt(row) != kQuotationIcon)
            continue;
        if (m_favourites.Contains(rows.Text(row)))
            canRemove = true;
        else
            canAdd = true;
    }
    for (QAction* entry : m_addEntries)
        entry->setEnabled(canAdd);
    for (QAction* entry : m_removeEntries)
        entry->setEnabled(canRemove);
}

bool BrowseMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* entry : m_entries) {
            if (!entry->shortcut().isEmpty() && entry->shortcut() == pressed && entry->shortcutContext() != Qt::WidgetShortcut) {
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zynor
