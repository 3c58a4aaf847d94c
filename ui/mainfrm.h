#pragma once

#include "core/baza.h"
#include "export/prompts.h"
#include "platform/textprinter.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QClipboard;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSessionManager;
class QStatusBar;
class QTextEdit;
class QToolButton;

namespace zynor {

class ResultModel;
class ResultView;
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
    const Baza& Collection() const { return m_baza; }
    ResultModel& Results() const { return *m_model; }
    ResultView& ResultList() const { return *m_wyniki; }
    // The texts of the selected rows from the top down, as Windows-1250 bytes.
    std::vector<std::string> SelectedTexts() const;
    // The search box's text as Windows-1250 bytes.
    std::string SearchText() const;
    // "Trwa wyszukiwanie ..." while a scan runs, empty otherwise.
    std::string BusyText() const;
    bool IsBusy() const;
    QTextEdit& Preview() const { return *m_memo; }

    // The message pump services the event loop this often during a scan.
    static void SetPumpIntervalMs(int milliseconds);

    // Tests answer the save dialog and print into a PDF through these.
    void SetSaveNamePrompt(std::unique_ptr<SaveNamePrompt> prompt);
    void SetPrinter(std::unique_ptr<TextPrinter> printer);

public slots:
    void FormCreate();
    void LadujDane();
    void Edit1KeyDown(int key);
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4onclick();
    void WynikiSelectItem();
    void czcionka1Click();
    void Czcionka2Click();
    void Zakoczprogram1Click();
    void Kopiujzaznaczone1Click();
    void Zapiszwynikidopliku1Click();
    void Drukujzaznaczone1Click();

    // Export of the selected rows.
    void KopiujZaznaczone();
    void ZapiszZaznaczone();
    void DrukujZaznaczone();
    // Links, help and the about box.
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Oautorach1Click();
    void StronaWWWprogramu1Click();
    void BRINOSoftware1Click();
    void Pomoc1Click();
    void Uaktualnijprogram1Click();
    // The close request: whether the window may close.
    bool FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateMenus();
    void CreateConnections();
    void ArrangeClient();
    void SetPreviewHeight(int height);
    void SetPreviewText(const QString& text);
    void ChangeFont(QWidget& target);
    void RunScan(const std::string& query);
    void SessionCommitData(QSessionManager& manager);

    std::optional<std::string> m_appDirGiven;
    std::string m_appDir;
    Baza m_baza;
    QClipboard* m_clipboard = nullptr;
    int m_previewHeight = 133;
    // Scans running now, and a close that was allowed while one ran.
    int m_scanDepth = 0;
    bool m_closeAllowed = false;

    QWidget* m_client;
    QFrame* m_panel1;
    QLabel* m_label1;
    QToolButton* m_speedButton1;
    QToolButton* m_speedButton2;
    QFrame* m_bevel1;
    QToolButton* m_speedButton3;
    QLineEdit* m_edit1;
    QTextEdit* m_memo;
    SplitterBar* m_splitter;
    ResultModel* m_model;
    ResultView* m_wyniki;
    QFrame* m_ziemia;
    QLabel* m_licznik;
    QToolButton* m_speedButton4;
    QToolButton* m_speedButton5;
    QFrame* m_panel2;
    QStatusBar* m_statusBar;

    QMenu* m_popupMenu1 = nullptr;
    QMenu* m_popupMenu2 = nullptr;

    QFileDialog* m_saveDialog1 = nullptr;
    std::unique_ptr<SaveNamePrompt> m_saveNames;
    std::unique_ptr<TextPrinter> m_printer;
};

} // namespace zynor
