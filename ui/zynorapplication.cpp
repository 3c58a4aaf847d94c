#include "ui/zynorapplication.h"

#include "ui/exceptionreport.h"

#include <exception>

namespace zynor {

ZynorApplication::ZynorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZynorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowExceptionReport(e.what());
    } catch (...) {
        ShowExceptionReport(std::string());
    }
    return false;
}

} // namespace zynor
