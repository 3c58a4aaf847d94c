#include "ui/program.h"

#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zynor {

int RunProgram(const ProgramOptions& options)
{
    QTranslator standardButtons;
    if (standardButtons.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&standardButtons);
    try {
        TMainFrm mainFrm(options.appDir);
        Tabout about(&mainFrm);
        mainFrm.show();
        if (options.shown)
            options.shown(mainFrm);
        QApplication::exec();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

} // namespace zynor
