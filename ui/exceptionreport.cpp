#include "ui/exceptionreport.h"

#include "core/identity.h"
#include "platform/messagebox.h"
#include "ui/desktopservices.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace zynor {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ApplicationTitle()
{
    return FromUtf8(ProgramName) + QLatin1Char(' ') + FromUtf8(ProgramVersion);
}

std::string ExceptionReportText(const std::string& utf8Message)
{
    std::string text = utf8Message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E)
        text += '.';
    return text;
}

void ShowExceptionReport(const std::string& utf8Message)
{
    Desktop().showReport(ExceptionReportText(utf8Message));
}

void ShowExceptionBox(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), FromUtf8(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    FitCaption(box);
    box.exec();
}

void ReportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowExceptionReport(e.what());
    } catch (...) {
        ShowExceptionReport(std::string());
    }
}

} // namespace zynor
