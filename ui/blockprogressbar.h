#pragma once

#include <QProgressBar>

namespace zynor {

// A progress bar that fills in separate blocks in a sunken frame, as the
// classic desktop drew it; the styles at hand draw one smooth bar.
class BlockProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit BlockProgressBar(QWidget* parent = nullptr);

    // How many blocks the present value shows.
    int BlockCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Inside() const;
    int BlockWidth() const;
};

} // namespace zynor
