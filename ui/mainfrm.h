#pragma once

#include "core/baza.h"
#include "core/foldtable.h"
#include "export/prompts.h"
#include "platform/userpaths.h"
#include "ui/listing.h"
#include "ui/matchmarks.h"
#include "ui/settingsstore.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QSessionManager;
class QStatusBar;
class QToolButton;

namespace zynor {

class BusyState;
class CounterLabel;
class PreviewPane;
class ResultModel;
class ResultView;
class SearchOptions;
class SplitterBar;

// The main window: search bar, preview pane, result list, counter and the
// commands of the program.
class TMainFrm final : public QMainWindow {
    Q_OBJECT
public:
    // appDir replaces the executable's folder (tests and the benchmark run the
    // window on a data folder of their own); it ends with a separator.
    explicit TMainFrm(std::optional<std::string> appDir = std::nullopt, QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The executable's folder with its trailing separator.
    const std::string& AppDir() const { return m_appDir; }
    // Where this program's files are read and written for the user running it.
    const UserPaths& Paths() const { return m_paths; }
    // The collection as a command reads it: its own copy of the quote file is
    // complete first (Baza::WaitForOwnCopy), so that nothing listed mixes two
    // versions of a file written to meanwhile.
    const Baza& Collection();
    ResultModel& Results() const { return *m_model; }
    ResultView& ResultList() const { return *m_wyniki; }
    // The texts of the selected rows from the top down, as Windows-1250 bytes.
    std::vector<std::string> SelectedTexts() const;
    // The search box's text as Windows-1250 bytes.
    std::string SearchText() const;
    // Whether a scan or a print job runs now; every command that must not
    // start inside one asks here.
    const BusyState& Busy() const { return *m_busy; }
    BusyState& Busy() { return *m_busy; }
    PreviewPane& Preview() const { return *m_memo; }
    // What the result list shows now.
    const Listing& CurrentListing() const { return m_listing; }
    // Describes what the result list now shows, the counter saying so in
    // the words of a listing that browses the collection.
    void SetListing(Listing listing);

    // The message pump services the event loop this often during a scan;
    // returns the interval it had.
    static int SetPumpIntervalMs(int milliseconds);

    // The handlers keep the names of the controls and events they serve.
    // Each one that runs a command reports a failure itself, so no exception
    // crosses Qt's frames; the operations below them throw zynor::Error.
public slots:
    // Start-up: restores the settings, loads the collection, adds the welcome row.
    void FormCreate();
    // Loads the quote file into the collection and shows the count in licznik.
    void LadujDane();
    // Gives the collection its own copy of the quote file, and once the copy
    // is complete takes it at the next turn of the event loop, unless a
    // command that reads the collection did so first.
    void KeepOwnCollection();
    // Key-down in the search box Edit1: Enter (with any modifier) searches.
    void Edit1KeyDown(int key);
    // Button "&Szukaj" (SpeedButton1): searches for the text of Edit1.
    void SpeedButton1Click();
    // Button "Wyświetl wszyst&kie" (SpeedButton2): lists the whole collection.
    void SpeedButton3Click();
    // Button "Wyświetl &losowe" (SpeedButton3): draws fifty quotations.
    void SpeedButton4onclick();
    // Selection change in Wyniki: previews the topmost selected row.
    void WynikiSelectItem();
    // Popup entry "Czcionka" of the list (Ctrl+F): the list's font.
    void czcionka1Click();
    // Popup entry "&Czcionka" of the preview pane: the preview's font.
    void Czcionka2Click();
    // Menu entry "&Zakończ program": the close request, as the title bar's button.
    void Zakoczprogram1Click();
    // Entries "&Kopiuj zaznaczone" (Ctrl+C): the selected rows to the clipboard.
    void Kopiujzaznaczone1Click();
    // Entries "Zapi&sz zaznaczone do pliku" (Ctrl+S): the selected rows as an HTML page.
    void Zapiszwynikidopliku1Click();
    // Entries "&Drukuj zaznaczone" (Ctrl+P): the selected rows to the print file and printer.
    void Drukujzaznaczone1Click();
    // Button "S&trona WWW" (SpeedButton4): the maker's web site.
    void SpeedButton4Click();
    // Button "&O autorach" (SpeedButton5): the about box, modally.
    void SpeedButton5Click();
    // Menu entry "&O autorach/licencja": the about box, as SpeedButton5.
    void Oautorach1Click();
    // Menu entry "Strona &WWW programu": the program's web page.
    void StronaWWWprogramu1Click();
    // Menu entry "&BRINO Software On-Line": the maker's web site.
    void BRINOSoftware1Click();
    // Menu entry "Pomo&c" (F1): the help page of the data folder.
    void Pomoc1Click();
    // Menu entry "&Uaktualnij program": asks about the connection, then the update page.
    void Uaktualnijprogram1Click();

signals:
    // The window has been painted for the first time: start-up is over.
    void Painted();

public:
    // The commands on the selected rows; they throw on failure.
    void KopiujZaznaczone();
    void ZapiszZaznaczone();
    void DrukujZaznaczone();
    // Where a close request comes from: the window (its close button, the
    // menu, the taskbar) or the end of the session (log-off, shutdown).
    enum class CloseRoute { Window, SessionEnd };
    // The close request: whether the window may close. Saves the settings on yes.
    bool FormCloseQuery(CloseRoute route = CloseRoute::Window);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateMenus();
    void CreateConnections();
    // An entry of menu that runs handler when chosen.
    QAction* AddEntry(QMenu& menu, const char* name, const QString& caption, void (TMainFrm::*handler)(),
                      const QKeySequence& shortcut = {});
    void ArrangeClient();
    void SetPreviewHeight(int height);
    void SetPreviewText(const QString& text);
    void RunScan(const std::string& query);
    void SessionCommitData(QSessionManager& manager);
    void FirstPainted();

    std::optional<std::string> m_appDirGiven;
    std::string m_appDir;
    // Where this user's settings, print file and collection are, decided at start-up.
    UserPaths m_paths;
    // The window's settings in this user's configuration file.
    SettingsStore m_settings;
    Baza m_baza;
    Listing m_listing;
    // The matches of the listed search, marked in the list and the preview.
    MatchMarks m_marks;
    int m_previewHeight;
    // The height the settings held, and the one shown for it, which the
    // screen may have clamped; the stored one is saved while it is unchanged.
    std::int32_t m_storedPreviewHeight = 0;
    int m_shownPreviewHeight = -1;
    // Whether the window has been painted once.
    bool m_painted = false;

    QWidget* m_client;
    QFrame* m_panel1;
    QLabel* m_label1;
    QToolButton* m_speedButton1;
    QToolButton* m_speedButton2;
    QFrame* m_bevel1;
    QToolButton* m_speedButton3;
    QLineEdit* m_edit1;
    PreviewPane* m_memo;
    SplitterBar* m_splitter;
    ResultModel* m_model;
    ResultView* m_wyniki;
    QFrame* m_ziemia;
    CounterLabel* m_licznik;
    QToolButton* m_speedButton4;
    QToolButton* m_speedButton5;
    QFrame* m_panel2;
    QStatusBar* m_statusBar;
    // What the program is busy with; the status bar shows it.
    std::unique_ptr<BusyState> m_busy;

    // How the next search compares: without Polish letters, every word.
    std::unique_ptr<SearchOptions> m_searchOptions;

    QMenu* m_popupMenu1 = nullptr;
    QMenu* m_popupMenu2 = nullptr;

    // The export's own save dialog (see DesktopServices::saveNames).
    std::unique_ptr<SaveNamePrompt> m_saveNames;
};

} // namespace zynor
