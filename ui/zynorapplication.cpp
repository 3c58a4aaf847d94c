#include "ui/zynorapplication.h"

#include "ui/exceptionreport.h"


namespace zynor {

ZynorApplication::ZynorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZynorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

} // namespace zynor
