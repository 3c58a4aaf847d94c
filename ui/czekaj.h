#pragma once

#include <QPointer>
#include <QWidget>

#include <cstddef>

class QLabel;
class QFrame;

namespace zynor {

class BlockProgressBar;

// The small borderless window shown on top of everything while the full
// listing runs: a picture, "Trwa ładowanie danych..." and a progress bar in
// blocks. It grows beyond its designed size when the text needs it.
//
// Only the listing that opened it ends it, by deleting it. A close asked by a
// key or the window manager goes to closeTarget's close request instead, which
// answers that the program is working.
class Tzaczekaj final : public QWidget {
    Q_OBJECT
public:
    explicit Tzaczekaj(QWidget* closeTarget = nullptr);

    // Centres the window on the screen, shows it on top, sets the bar's
    // maximum and paints it before returning.
    void Open(std::size_t maximum);

    // One step further. The bar itself follows at ShowPosition(), which the
    // message pump calls, so a step costs no painting.
    void Advance() { ++m_position; }
    std::size_t Position() const { return m_position; }
    void ShowPosition();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FitToText();

    QPointer<QWidget> m_closeTarget;
    QLabel* m_label;
    QLabel* m_image;
    QFrame* m_bevel;
    BlockProgressBar* m_bar;
    std::size_t m_position = 0;
};

} // namespace zynor
