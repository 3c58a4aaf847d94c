#include "ui/mainfrm.h"

#include "core/error.h"
#include "core/identity.h"
#include "core/scan.h"
#include "core/systemclock.h"
#include "export/builders.h"
#include "export/commands.h"
#include "frmutils/addresultrow.h"
#include "frmutils/config.h"
#include "frmutils/qtsettings.h"
#include "platform/clipboard.h"
#include "platform/qtcodec.h"
#include "platform/messagebox.h"
#include "platform/userpaths.h"
#include "ui/abfrm.h"
#include "ui/browsemenu.h"
#include "ui/loginquotationentry.h"
#include "ui/busystate.h"
#include "ui/counterlabel.h"
#include "ui/czekaj.h"
#include "ui/desktopservices.h"
#include "ui/exceptionreport.h"
#include "ui/fontchooser.h"
#include "ui/messageboxquestion.h"
#include "ui/nothingfound.h"
#include "ui/nothingselected.h"
#include "ui/pictureshare.h"
#include "ui/previewmenu.h"
#include "ui/previewpane.h"
#include "ui/resultrows.h"
#include "ui/resultmodel.h"
#include "ui/resultview.h"
#include "ui/savedialogprompt.h"
#include "ui/scanwiring.h"
#include "ui/searchoptions.h"
#include "ui/settingsstore.h"
#include "ui/speedbutton.h"
#include "ui/splitterbar.h"
#include "ui/textselectionkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace zynor {

namespace {

int s_pumpIntervalMs = 10;

constexpr int kSearchBarHeight = 33;
constexpr int kSplitterHeight = 3;
constexpr int kBottomPanelHeight = 21;
constexpr int kSpacerWidth = 20;
constexpr int kDesignedPreviewHeight = 133;

const QString kWelcomeText = QStringLiteral(
    "Witamy w programie Zynor 4.\n"
    "Mamy nadzieję iż praca włożona w powstanie tej wersji aplikacji pomoże Ci \n"
    "zabłysnąć w towarzystwie, napisać ciekawą pracę do szkoły lub po prostu \n"
    "rozerwać się.\n"
    "\n"
    "Pamiętaj, że życzymy Ci wszystkiego, co najlepsze!\n"
    "© 2003 program, baza cytatów i grafika: zespół BRINO Software\n"
    "\n"
    "BRINO Software 2003");

QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

} // namespace

TMainFrm::TMainFrm(std::optional<std::string> appDir, QWidget* parent)
    : QMainWindow(parent), m_appDirGiven(std::move(appDir))
{
    CreateComponents();
    CreateMenus();
    CreateConnections();
    FormCreate();
}

TMainFrm::~TMainFrm() = default;

int TMainFrm::SetPumpIntervalMs(int milliseconds)
{
    return std::exchange(s_pumpIntervalMs, milliseconds);
}

void TMainFrm::CreateComponents()
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("MainFrm"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundRole(QPalette::Button);
    move(315, 250);
    resize(616, 518);
    setMinimumSize(616, 518);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    m_panel1 = MakePanel(m_client, "Panel1");
    m_label1 = new QLabel(QStringLiteral("&Wyszukaj:"), m_panel1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(8, 8);
    m_speedButton1 = MakeSpeedButton(m_panel1, "SpeedButton1", QStringLiteral("&Szukaj"), "search.svg", 24,
                                     QRect(208, 2, 77, 29),
                                     QStringLiteral("Wyszukuje cytaty zawierające tekst z pola Wyszukaj"));
    m_speedButton2 = MakeSpeedButton(m_panel1, "SpeedButton2", QStringLiteral("Wyświetl wszyst&kie"),
                                     "folder_sheet.svg", 24, QRect(288, 2, 141, 29),
                                     QStringLiteral("Wyświetla wszystkie cytaty z bazy"));
    m_bevel1 = new QFrame(m_panel1);
    m_bevel1->setObjectName(QStringLiteral("Bevel1"));
    m_bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_speedButton3 = MakeSpeedButton(m_panel1, "SpeedButton3", QStringLiteral("Wyświetl &losowe"),
                                     "folder_star.svg", 32, QRect(432, 2, 141, 29),
                                     QStringLiteral("Wyświetla pięćdziesiąt cytatów wybranych losowo"));
    m_edit1 = new QLineEdit(m_panel1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(64, 6, 141, 21);
    m_edit1->setAccessibleName(QStringLiteral("Wyszukaj"));
    m_edit1->setAccessibleDescription(
        QStringLiteral("Tekst do wyszukania w cytatach; Enter szuka, a puste pole wyświetla wszystkie cytaty"));
    m_label1->setBuddy(m_edit1);
    m_label1->adjustSize();

    m_memo = new PreviewPane(m_client);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setTabChangesFocus(true);
    m_memo->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    m_memo->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    QPalette tip = m_memo->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_memo->setPalette(tip);
    m_memo->setAccessibleName(QStringLiteral("Podgląd cytatu"));
    m_memo->setAccessibleDescription(QStringLiteral("Cały tekst pierwszego zaznaczonego cytatu"));
    SetPreviewText(kWelcomeText);

    m_model = new ResultModel(m_baza, this);
    m_wyniki = new ResultView(m_client);
    m_wyniki->setObjectName(QStringLiteral("Wyniki"));
    m_wyniki->SetResultModel(m_model);
    m_marks.ShowIn(*m_wyniki, *m_memo);

    m_splitter = new SplitterBar(*m_memo, *m_wyniki, [this](int height) { SetPreviewHeight(height); }, m_client);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));

    m_ziemia = MakePanel(m_client, "ziemia");
    m_licznik = new CounterLabel(m_ziemia);
    m_licznik->setObjectName(QStringLiteral("licznik"));
    m_licznik->setFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    m_speedButton4 = MakeSpeedButton(m_ziemia, "SpeedButton4", QStringLiteral("S&trona WWW"), "globe.svg", 16,
                                     QRect(0, 0, 119, 22),
                                     QStringLiteral("Otwiera stronę BRINO Software w przeglądarce"));
    m_speedButton5 = MakeSpeedButton(m_ziemia, "SpeedButton5", QStringLiteral("&O autorach"), "help.svg", 16,
                                     QRect(120, 0, 131, 22),
                                     QStringLiteral("Pokazuje autorów programu i bazy cytatów oraz licencję"));
    m_panel2 = MakePanel(m_ziemia, "Panel2");

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(true);
    m_statusBar->setFixedHeight(19);
    setStatusBar(m_statusBar);
    m_busy = std::make_unique<BusyState>(*m_statusBar);

    // Tab goes from the search box to the list and the preview, then on to the
    // buttons in reading order; a click on a button leaves the focus in place.
    m_edit1->setFocus();
    setTabOrder(m_edit1, m_wyniki);
    setTabOrder(m_wyniki, m_memo);
    setTabOrder(m_memo, m_speedButton1);
    setTabOrder(m_speedButton1, m_speedButton2);
    setTabOrder(m_speedButton2, m_speedButton3);
    setTabOrder(m_speedButton3, m_speedButton4);
    setTabOrder(m_speedButton4, m_speedButton5);

    m_previewHeight = kDesignedPreviewHeight;
    m_client->installEventFilter(this);
    ArrangeClient();

    // Non-visual: the export's save dialog, made at its first use.
    m_saveNames = std::make_unique<SaveDialogPrompt>(*this, m_paths);
}

QAction* TMainFrm::AddEntry(QMenu& menu, const char* name, const QString& caption, void (TMainFrm::*handler)(),
                           const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    menu.addAction(action);
    return action;
}

void TMainFrm::CreateMenus()
{
    QMenuBar* mainMenu = menuBar();
    mainMenu->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* zynor = mainMenu->addMenu(QStringLiteral("&Zynor"));
    zynor->setObjectName(QStringLiteral("Edycja1"));
    AddEntry(*zynor, "Uaktualnijprogram1", QStringLiteral("&Uaktualnij program"), &TMainFrm::Uaktualnijprogram1Click);
    zynor->addSeparator();
    // These two run their popup twins' commands, so Ctrl+S and Ctrl+P work
    // wherever the focus is.
    AddEntry(*zynor, "Zapiszzaznaczonedopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"),
             &TMainFrm::Zapiszwynikidopliku1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    AddEntry(*zynor, "Drukujzaznaczone2", QStringLiteral("&Drukuj zaznaczone"), &TMainFrm::Drukujzaznaczone1Click,
             QKeySequence(Qt::CTRL | Qt::Key_P));
    AddEntry(*zynor, "Kopiujzaznaczone2", QStringLiteral("&Kopiuj zaznaczone"), &TMainFrm::Kopiujzaznaczone1Click,
             QKeySequence(Qt::CTRL | Qt::Key_C));
    zynor->addSeparator();
    m_searchOptions = std::make_unique<SearchOptions>(*this, *zynor);
    new LoginQuotationEntry(*this, *zynor);
    zynor->addSeparator();
    AddEntry(*zynor, "Zakoczprogram1", QStringLiteral("&Zakończ program"), &TMainFrm::Zakoczprogram1Click);

    QMenu* informacje = mainMenu->addMenu(QStringLiteral("&Informacje"));
    informacje->setObjectName(QStringLiteral("Informacje1"));
    AddEntry(*informacje, "StronaWWWprogramu1", QStringLiteral("Strona &WWW programu"),
             &TMainFrm::StronaWWWprogramu1Click);
    AddEntry(*informacje, "BRINOSoftware1", QStringLiteral("&BRINO Software On-Line"), &TMainFrm::BRINOSoftware1Click);
    informacje->addSeparator();
    AddEntry(*informacje, "Pomoc1", QStringLiteral("Pomo&c"), &TMainFrm::Pomoc1Click, QKeySequence(Qt::Key_F1));
    informacje->addSeparator();
    AddEntry(*informacje, "Oautorach1", QStringLiteral("&O autorach/licencja"), &TMainFrm::Oautorach1Click);

    // The list's menu shows the same shortcuts as the main menu; the main
    // menu's entries take Ctrl+C, Ctrl+S and Ctrl+P anywhere in the window, so
    // these entries only answer while the menu itself is open.
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addPopupEntry = [this](const char* name, const QString& caption, void (TMainFrm::*handler)(),
                                      QKeySequence keys) {
        QAction* action = AddEntry(*m_popupMenu1, name, caption, handler, keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    addPopupEntry("Kopiujzaznaczone1", QStringLiteral("&Kopiuj zaznaczone"), &TMainFrm::Kopiujzaznaczone1Click,
                  QKeySequence(Qt::CTRL | Qt::Key_C));
    addPopupEntry("Zapiszwynikidopliku1", QStringLiteral("Zapi&sz zaznaczone do pliku"),
                  &TMainFrm::Zapiszwynikidopliku1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    addPopupEntry("Drukujzaznaczone1", QStringLiteral("&Drukuj zaznaczone"), &TMainFrm::Drukujzaznaczone1Click,
                  QKeySequence(Qt::CTRL | Qt::Key_P));
    m_popupMenu1->addSeparator();
    // Ctrl+F belongs to the list alone: with the focus elsewhere it does nothing.
    QAction* czcionka1 = addPopupEntry("czcionka1", QStringLiteral("Czcionka"), &TMainFrm::czcionka1Click,
                                       QKeySequence(Qt::CTRL | Qt::Key_F));
    m_wyniki->addAction(czcionka1);

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    AddEntry(*m_popupMenu2, "Czcionka2", QStringLiteral("&Czcionka"), &TMainFrm::Czcionka2Click);
    AddPreviewTextEntries(*m_popupMenu2, *m_memo);
    new PictureShare(*this, *zynor, *m_popupMenu1, nullptr);
    new BrowseMenu(*this, *mainMenu, *m_popupMenu1);
}

void TMainFrm::CreateConnections()
{
    connect(m_speedButton1, &QToolButton::clicked, this, &TMainFrm::SpeedButton1Click);
    connect(m_speedButton2, &QToolButton::clicked, this, &TMainFrm::SpeedButton3Click);
    connect(m_speedButton3, &QToolButton::clicked, this, &TMainFrm::SpeedButton4onclick);
    connect(m_speedButton4, &QToolButton::clicked, this, &TMainFrm::SpeedButton4Click);
    connect(m_speedButton5, &QToolButton::clicked, this, &TMainFrm::SpeedButton5Click);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TMainFrm::SessionCommitData, Qt::DirectConnection);

    connect(m_wyniki->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainFrm::WynikiSelectItem);

    m_wyniki->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_wyniki, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popupMenu1->exec(m_wyniki->viewport()->mapToGlobal(pos)); });
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popupMenu2->exec(m_memo->viewport()->mapToGlobal(pos)); });

    m_edit1->installEventFilter(this);
    new TextSelectionKeys(*this, {m_edit1, m_memo, m_wyniki});
}

// The start-up sequence. A failing step is reported and ends the sequence
// there; the window opens all the same.
void TMainFrm::FormCreate()
{
    const std::function<void()> steps[] = {
        [this] { setWindowTitle(ApplicationTitle()); },
        [this] {
            m_appDir = m_appDirGiven ? *m_appDirGiven : QCoreApplication::applicationDirPath().toStdString() + '/';
            m_paths = UserPaths::ForProgram(m_appDir);
            m_settings = SettingsStore(m_paths.ConfigFile());
        },
        [this] { m_settings.LoadPlacement(*this); },
        [this] { m_settings.LoadListFont(*m_wyniki); },
        [this] { m_settings.LoadPreviewFont(*m_memo); },
        [this] {
            m_storedPreviewHeight = m_settings.PreviewHeight();
            SetPreviewHeight(ShowableHeight(*this, m_storedPreviewHeight));
            m_shownPreviewHeight = m_previewHeight;
        },
        [this] { m_searchOptions->Load(m_settings); },
        [this] { LadujDane(); },
        [this] {
            AddResultRow(ToCp1250(QStringLiteral("Aby wyświetlić cytaty, skorzystaj z paska na górze okna ...")),
                         *m_model, kWelcomeIcon);
        },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (...) {
            ReportCurrentException();
            return;
        }
    }
}

std::vector<std::string> TMainFrm::SelectedTexts() const
{
    return SelectedRows(ResultRows(*m_wyniki));
}

std::string TMainFrm::SearchText() const
{
    return ToCp1250(m_edit1->text());
}

void TMainFrm::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SpeedButton1Click();
}

void TMainFrm::SpeedButton1Click()
{
    RunCommand([this] { RunScan(SearchText()); });
}

void TMainFrm::SpeedButton3Click()
{
    RunCommand([this] { RunScan(std::string()); });
}

void TMainFrm::SpeedButton4onclick()
{
    // The draw clears the list, so it waits for no scan but is refused during one.
    if (m_busy->IsBusy())
        return;
    RunCommand([this] {
        const SystemClock clock;
        const BatchScope batch(*m_model);
        LosujDane(Collection(), 50, *m_model, clock);
        SetListing(Listing{Listing::Kind::Draw, {}, {}, {}, {}, m_model->Count()});
    });
}

// One scan at a time: the scan services the event loop, so a second search,
// listing or draw could otherwise start inside it and clear its list.
void TMainFrm::RunScan(const std::string& query)
{
    if (m_busy->IsBusy())
        return;
    EventPump pump(*m_model, *m_busy, s_pumpIntervalMs);
    WaitProgress progress(*this, *m_busy);
    LabelText counter(*m_licznik);
    const BatchScope batch(*m_model);
    SetListing(query.empty()
                   ? Listing{Listing::Kind::All, {}, {}, {}}
                   : Listing{Listing::Kind::Search, query, m_searchOptions->Rule(), m_searchOptions->Words()});
    FiltrujDane(Collection(), query, ScanContext{*m_model, *m_busy, progress, pump, counter}, m_listing.rule,
                m_listing.words);
    ShowNothingFoundHint(*m_memo, m_listing, m_model->Count());
}

void TMainFrm::SetListing(Listing listing)
{
    m_licznik->SetCounterText(FromCp1250(BrowseCaption(listing).value_or(std::string())));
    m_listing = std::move(listing);
    m_marks.Follow(m_listing);
    SetPreviewText(QString());
}

void TMainFrm::WynikiSelectItem()
{
    RunCommand([this] {
        const int row = m_wyniki->FirstSelectedRow();
        if (row >= 0)
            SetPreviewText(FromCp1250(m_model->TextAt(row)));
    });
}

void TMainFrm::czcionka1Click()
{
    RunCommand([this] { ChangeFont(this, *m_wyniki); });
}

void TMainFrm::Czcionka2Click()
{
    RunCommand([this] { ChangeFont(this, *m_memo); });
}

void TMainFrm::Zakoczprogram1Click()
{
    RunCommand([this] { close(); });
}

void TMainFrm::Kopiujzaznaczone1Click()
{
    RunCommand([this] { KopiujZaznaczone(); });
}

void TMainFrm::Zapiszwynikidopliku1Click()
{
    RunCommand([this] { ZapiszZaznaczone(); });
}

void TMainFrm::Drukujzaznaczone1Click()
{
    RunCommand([this] { DrukujZaznaczone(); });
}

// The bytes go straight from the rows into the clipboard's one buffer. With
// no row selected the clipboard keeps what it holds.
void TMainFrm::KopiujZaznaczone()
{
    const ResultRows rows(*m_wyniki);
    if (!AnyRowSelected(rows))
        return;
    SetClipboardCp1250(ClipboardTextSize(rows), [&rows](char* out) {
        BufferSink sink(out);
        BuildClipboardText(rows, sink);
    });
}

void TMainFrm::ZapiszZaznaczone()
{
    if (!SelectedOrSaid(this, ResultRows(*m_wyniki)))
        return;
    MessageBoxQuestion question(this);
    SaveNamePrompt* names = Desktop().saveNames;
    SaveSelectedAsHtml(ResultRows(*m_wyniki), SearchText(), m_paths.TemplateFile(), names ? *names : *m_saveNames, question,
                       BrowseCaption(m_listing));
}

// Printing services the loop page by page with the wait window showing, so
// meanwhile the program counts as busy, like a scan: the close request is
// refused, and no second print, scan or draw starts inside it. Without a
// printer the print file is all there is, and the user learns where it is: a
// print that did not happen must not look like one that did.
void TMainFrm::DrukujZaznaczone()
{
    if (m_busy->IsPrinting())
        return;
    if (!SelectedOrSaid(this, ResultRows(*m_wyniki)))
        return;
    const BusyState::Printing printing(*m_busy);
    const std::string printFile = m_paths.PrintFile();
    if (!MakeFolderFor(printFile))
        ThrowCannotCreateFile(printFile);
    WaitProgress progress(*this, *m_busy);
    EventPump pump(*m_model, *m_busy, s_pumpIntervalMs);
    if (!PrintSelected(ResultRows(*m_wyniki), printFile, *Desktop().printer, progress, pump)) {
        Desktop().showMessage(this, MessageRequest{ApplicationTitle().toStdString(),
                                                   "Nie znaleziono drukarki. Zaznaczone cytaty zapisano w pliku " + printFile + ".",
                                         MessageIcon::Information, MessageButtons::Ok});
    }
}

void TMainFrm::SpeedButton4Click()
{
    OpenOrSay(this, std::string(MakerSiteUrl), TargetKind::Address);
}

void TMainFrm::SpeedButton5Click()
{
    // The box made at start-up is shown again each time, so it opens where
    // it was last closed.
    RunCommand([this] {
        auto* about = findChild<Tabout*>(QString(), Qt::FindDirectChildrenOnly);
        if (about == nullptr)
            about = new Tabout(this);
        about->exec();
    });
}

void TMainFrm::Oautorach1Click()
{
    SpeedButton5Click();
}

void TMainFrm::StronaWWWprogramu1Click()
{
    OpenOrSay(this, std::string(ProgramPageUrl), TargetKind::Address);
}

void TMainFrm::BRINOSoftware1Click()
{
    OpenOrSay(this, std::string(MakerSiteUrl), TargetKind::Address);
}

void TMainFrm::Pomoc1Click()
{
    OpenOrSay(this, m_appDir + "dane/pomoc/pomoc.htm", TargetKind::HelpPage);
}

void TMainFrm::Uaktualnijprogram1Click()
{
    RunCommand([this] {
        const MessageRequest question{"Pytanie:", "Czy jesteś teraz połączony z Internetem?", MessageIcon::Question,
                                      MessageButtons::YesNo};
        if (Desktop().showMessage(nullptr, question) == MessageAnswer::Yes)
            OpenOrSay(this, std::string(UpdatePageUrl), TargetKind::Address);
    });
}

// The one place the configuration file is written. A scan must not lose its
// window. A write that fails is reported; the user then chooses between
// closing without the settings and keeping the window to try again, since a
// file that can never be written must not trap the program. A log-off, where
// the user has already said yes, goes on without the second question.
bool TMainFrm::FormCloseQuery(CloseRoute route)
{
    if (m_busy->IsBusy()) {
        // The wait window stays on top of everything: the message goes over
        // it, or its OK button would be hidden under it.
        Tzaczekaj* wait = m_busy->WaitWindow();
        QWidget* owner = wait != nullptr && wait->isVisible() ? wait : nullptr;
        Desktop().showMessage(owner, MessageRequest{ApplicationTitle().toStdString(), "Program pracuje ...",
                                                    MessageIcon::None, MessageButtons::Ok});
        return false;
    }
    const MessageRequest question{"Pytanie:", "Zakończyć pracę programu?", MessageIcon::Question,
                                  MessageButtons::YesNo};
    if (Desktop().showMessage(this, question) != MessageAnswer::Yes)
        return false;
    try {
        m_settings.Save(ShownSettings{*this, *m_wyniki, *m_memo,
                                      StoredUnlessChanged(m_storedPreviewHeight, m_shownPreviewHeight, m_memo->height()),
                                      m_searchOptions->FoldPolish(), m_searchOptions->AllWords()});
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    if (route == CloseRoute::SessionEnd)
        return true;
    const MessageRequest withoutSaving{"Pytanie:", "Zamknąć program bez zapisania ustawień?", MessageIcon::Question,
                                       MessageButtons::YesNo};
    return Desktop().showMessage(this, withoutSaving) == MessageAnswer::Yes;
}

// A log-off or shutdown asks the same question; a no refuses it. Without
// leave to interact the program can ask nothing and lets the session end as
// it is.
void TMainFrm::SessionCommitData(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = FormCloseQuery(CloseRoute::SessionEnd);
    manager.release();
    if (!mayEnd)
        manager.cancel();
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery())
        event->ignore();
    else
        event->accept();
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        ArrangeClient();
        return false;
    }
    if (watched == m_client && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &TMainFrm::FirstPainted);
    }
    if (watched == m_edit1 && event->type() == QEvent::KeyPress)
        Edit1KeyDown(static_cast<QKeyEvent*>(event)->key());
    return false;
}

// The controls stack from the top as they are aligned: search bar, preview,
// splitter, list; the bottom panel keeps to the bottom edge and the list takes
// what is left. The preview keeps its height even when the window is too
// small for it, and the list then gets none.
void TMainFrm::ArrangeClient()
{
    const int width = m_client->width();
    const int height = m_client->height();
    int y = 0;
    m_panel1->setGeometry(0, y, width, kSearchBarHeight);
    m_bevel1->setGeometry(0, 0, width, 3);
    y += kSearchBarHeight;
    m_memo->setGeometry(0, y, width, m_previewHeight);
    y += m_previewHeight;
    m_splitter->setGeometry(0, y, width, kSplitterHeight);
    y += kSplitterHeight;
    const int bottom = height - kBottomPanelHeight;
    m_ziemia->setGeometry(0, bottom, width, kBottomPanelHeight);
    // The counter keeps to the space right of the buttons, never under them;
    // a long text takes the spacer's too.
    const int counterLeft = m_speedButton5->geometry().right() + 1;
    m_licznik->Place(QRect(counterLeft, 0, std::max(0, width - kSpacerWidth - counterLeft), kBottomPanelHeight), width);
    m_panel2->setGeometry(std::max(0, width - kSpacerWidth), 0, kSpacerWidth, kBottomPanelHeight);
    m_wyniki->setGeometry(0, y, width, std::max(0, bottom - y));
}

// What need not be there for the window's first paint comes right after it:
// the collection's own copy of the quote file (on a thread of its own) and
// the window's icon, drawn from its picture in four sizes.
void TMainFrm::FirstPainted()
{
    KeepOwnCollection();
    setWindowIcon(QIcon(QStringLiteral(":/icons/zynor.svg")));
    emit Painted();
}

void TMainFrm::SetPreviewHeight(int height)
{
    m_previewHeight = std::max(0, height);
    ArrangeClient();
}

void TMainFrm::SetPreviewText(const QString& text)
{
    m_memo->SetText(text);
}

} // namespace zynor
