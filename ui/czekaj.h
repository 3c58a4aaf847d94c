#pragma once

#include <QWidget>

#include <cstddef>

class QLabel;
class QFrame;
class QProgressBar;

namespace zynor {

// The small borderless window shown on top of everything while the full
// listing runs: a picture, "Trwa ładowanie danych..." and a progress bar.
class Tzaczekaj final : public QWidget {
    Q_OBJECT
public:
    explicit Tzaczekaj(QWidget* parent = nullptr);

    // Centres the window on the screen, shows it on top, sets the bar's
    // maximum and paints it before returning.
    void Open(std::size_t maximum);

    // One step further. The bar itself follows at ShowPosition(), which the
    // message pump calls, so a step costs no painting.
    void Advance() { ++m_position; }
    std::size_t Position() const { return m_position; }
    void ShowPosition();

private:
    QLabel* m_label;
    QLabel* m_image;
    QFrame* m_bevel;
    QProgressBar* m_bar;
    std::size_t m_position = 0;
};

// The wait window of the listing now running, or null.
extern Tzaczekaj* zaczekaj;

} // namespace zynor
