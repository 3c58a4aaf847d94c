#pragma once

#include <QLabel>
#include <QRect>

namespace zynor {

// The counter: bold, right-aligned, plain text, so a phrase with an
// ampersand shows as it was typed. It takes the width its text needs: its
// designed place first, then the spare space right of it up to the window's
// edge. Only a text wider than both is cut, at its right end, so the phrase
// it quotes stays in sight; the whole text is its tooltip and its
// accessible description.
class CounterLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CounterLabel(QWidget* parent = nullptr);

    void SetCounterText(const QString& text);
    // The designed place, and the right edge it may grow to.
    void Place(const QRect& designed, int widestRight);
    // What is drawn in the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    QRect m_designed;
    int m_widestRight = 0;
};

} // namespace zynor
