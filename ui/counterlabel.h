#pragma once

#include <QLabel>

namespace zynor {

// The counter: bold, right-aligned, plain text, so a phrase with an
// ampersand shows as it was typed. A text too long for the label is
// shortened in the middle, so its start and its number stay in sight; the
// whole text is the label's accessible description.
class CounterLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CounterLabel(QWidget* parent = nullptr);

    void SetCounterText(const QString& text);
    // What is drawn in the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zynor
