#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/zynorapplication.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

int main(int argc, char* argv[])
{
    zynor::ZynorApplication app(argc, argv);
    QTranslator standardButtons;
    if (standardButtons.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&standardButtons);
    try {
        zynor::TMainFrm mainFrm;
        zynor::Tabout about(&mainFrm);
        mainFrm.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        zynor::ShowExceptionReport(e.what());
    } catch (...) {
        zynor::ShowExceptionReport(std::string());
    }
    return 0;
}
