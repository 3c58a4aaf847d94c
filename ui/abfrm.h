#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QToolButton;

namespace zynor {

class LinkLabel;
class ReadOnlyPane;

// The about box: the credits, the mail links to the authors and the licence
// terms. Created hidden once at start-up and shown modally again and again,
// so its position and the licence's scroll position carry over.
class Tabout final : public QDialog {
    Q_OBJECT

public:
    explicit Tabout(QWidget* parent = nullptr);

public slots:
    // Button "&OK" (SpeedButton1): closes the box.
    void SpeedButton1Click();
    // First "Napisz" button (SpeedButton2): mail to the first database author.
    void SpeedButton4click();
    // Second "Napisz" button (SpeedButton3): mail to the second database author.
    void Spdbtn4();
    // Third "Napisz" button (SpeedButton4): mail to the program's author.
    void Spdbtn2();
    // Label "seria BRINO Software 2003" (Label6): the maker's web site.
    void Label6Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    void ConnectHandlers();
    QToolButton* CreateMailButton(const char* name, const QRect& placement, const QString& author);
    QLabel* CreateLabel(const char* name, const QString& caption, const QPoint& placement, bool bold);
    QFrame* CreateBevel(const char* name, const QRect& placement, bool topLineOnly);

    QToolButton* m_speedButton1 = nullptr;
    QToolButton* m_speedButton2 = nullptr;
    QToolButton* m_speedButton3 = nullptr;
    QToolButton* m_speedButton4 = nullptr;
    LinkLabel* m_label6 = nullptr;
    ReadOnlyPane* m_memo1 = nullptr;
    bool m_placed = false;
};

} // namespace zynor
