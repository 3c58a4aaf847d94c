// The main window's hold on the quote collection: the load among the steps of
// FormCreate, its own copy of the file after the first paint, and the one way
// a command reaches the collection.
#include "ui/mainfrm.h"

#include "core/baza.h"
#include "platform/qtcodec.h"
#include "ui/busystate.h"
#include "ui/counterlabel.h"

#include <QMetaObject>

namespace zynor {

void TMainFrm::LadujDane()
{
    m_baza.Load(m_paths.Collection());
    m_licznik->SetCounterText(FromCp1250(CounterText(m_baza)));
}

void TMainFrm::KeepOwnCollection()
{
    // A running scan took the copy before it began; the collection does not
    // change under it.
    m_baza.KeepOwnCopy([this] {
        QMetaObject::invokeMethod(
            this, [this] {
                if (!m_busy->IsBusy())
                    Collection();
            },
            Qt::QueuedConnection);
    });
}

const Baza& TMainFrm::Collection()
{
    if (m_baza.WaitForOwnCopy())
        m_licznik->SetCounterText(FromCp1250(CounterText(m_baza)));
    return m_baza;
}

} // namespace zynor
