#include "ui/program.h"

#include "core/baza.h"
#include "core/system.h"
#include "platform/userpaths.h"
#include "ui/abfrm.h"
#include "ui/exceptionreport.h"
#include "ui/mainfrm.h"
#include "ui/zynorapplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <optional>
#include <string>
#include <utility>

namespace zynor {

int RunProgram(int& argc, char** argv, const ProgramOptions& options)
{
    // The window's own steps take the collection in their order (LadujDane in
    // FormCreate); reading it meanwhile saves the wait.
    // The window is handed the same folder, so both read the same file.
    std::optional<std::string> folder = options.appDir;
    if (!folder) {
        std::string own = ExecutableFolder();
        if (!own.empty())
            folder = std::move(own);
    }
    if (folder)
        PreloadCollection(UserPaths::ForProgram(*folder).Collection());
    ZynorApplication app(argc, argv);
    QTranslator standardButtons;
    if (standardButtons.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&standardButtons);
    try {
        TMainFrm mainFrm(folder);
        // The about box is made hidden as soon as the window has been painted,
        // long before anyone can ask for it; the window owns it.
        QObject::connect(&mainFrm, &TMainFrm::Painted, &mainFrm, [&mainFrm] { new Tabout(&mainFrm); },
                         Qt::SingleShotConnection);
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
