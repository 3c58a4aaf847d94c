#include "ui/nothingselected.h"

#include "export/selectedrows.h"
#include "platform/messagebox.h"
#include "ui/desktopservices.h"
#include "ui/exceptionreport.h"

namespace zynor {

bool SelectedOrSaid(QWidget* owner, const RowSource& rows)
{
    if (AnyRowSelected(rows))
        return true;
    Desktop().showMessage(owner, MessageRequest{ApplicationTitle().toStdString(), "Nie zaznaczono żadnego cytatu.",
                                                MessageIcon::Information, MessageButtons::Ok});
    return false;
}

} // namespace zynor
