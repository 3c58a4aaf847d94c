#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/zynorapplication.h"

#include <QLibraryInfo>
#include <QTranslator>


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
    } catch (...) {
        zynor::ReportCurrentException();
    }
    return 0;
}
