#include "ui/loginquotationentry.h"

#include "core/system.h"
#include "platform/loginquotation.h"
#include "platform/userpaths.h"
#include "ui/desktopservices.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"

#include <QAction>
#include <QMenu>

namespace zynor {

namespace {

// The command the desktop runs: zynor-cytat beside the program when it is
// there, otherwise the one on the PATH.
std::string CytatProgram()
{
    const std::string beside = ExecutableFolder() + "zynor-cytat";
    return PathExists(beside) ? beside : std::string("zynor-cytat");
}

} // namespace

LoginQuotationEntry::LoginQuotationEntry(TMainFrm& window, QMenu& menu)
    : QObject(&window), m_window(window), m_entry(new QAction(QStringLiteral("Cytat dnia przy &logowaniu"), this))
{
    m_entry->setObjectName(QStringLiteral("CytatDniaPrzyLogowaniu1"));
    m_entry->setCheckable(true);
    menu.addSeparator();
    menu.addAction(m_entry);
    connect(m_entry, &QAction::triggered, this, &LoginQuotationEntry::CytatDniaPrzyLogowaniu1Click);
    // Read each time: the file may have come or gone since, by hand or by
    // another window.
    connect(&menu, &QMenu::aboutToShow, this, &LoginQuotationEntry::ShowState);
}

bool LoginQuotationEntry::Enabled() const
{
    return PathExists(m_window.Paths().LoginQuotationEntry());
}

void LoginQuotationEntry::ShowState()
{
    m_entry->setChecked(Enabled());
}

void LoginQuotationEntry::CytatDniaPrzyLogowaniu1Click(bool checked)
{
    const std::string path = m_window.Paths().LoginQuotationEntry();
    try {
        const bool done = checked ? WriteLoginQuotationEntry(path, CytatProgram()) == ReplaceResult::Written
                                  : RemoveLoginQuotationEntry(path);
        if (!done) {
            Desktop().showMessage(&m_window,
                                  MessageRequest{ApplicationTitle().toStdString(),
                                                 (checked ? "Nie można zapisać pliku " : "Nie można usunąć pliku ") +
                                                     path + ". Cytat dnia przy logowaniu " +
                                                     (checked ? "nie zostanie włączony." : "pozostaje włączony."),
                                                 MessageIcon::Stop, MessageButtons::Ok});
        }
    } catch (const std::exception& error) {
        Desktop().showMessage(&m_window, MessageRequest{ApplicationTitle().toStdString(), error.what(),
                                                        MessageIcon::Stop, MessageButtons::Ok});
    }
    ShowState();
}

} // namespace zynor
