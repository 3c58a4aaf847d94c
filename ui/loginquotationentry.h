#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace zynor {

class TMainFrm;

// "Cytat dnia przy &logowaniu" in the menu "&Zynor": checked, the desktop
// shows the quotation of the day as a notification when the user logs in.
// The entry is the autostart file itself: checking it writes the file,
// unchecking removes it, and the check mark is read from the disk each time
// the menu opens, so it never disagrees with what the desktop will do.
class LoginQuotationEntry final : public QObject {
    Q_OBJECT
public:
    LoginQuotationEntry(TMainFrm& window, QMenu& menu);

    // Whether the autostart file is there now.
    bool Enabled() const;

public slots:
    void CytatDniaPrzyLogowaniu1Click(bool checked);

private:
    void ShowState();

    TMainFrm& m_window;
    QAction* m_entry;
};

} // namespace zynor
