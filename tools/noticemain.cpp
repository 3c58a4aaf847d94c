// zynor-powiadom QUOTATION: shows the quotation of the day as a desktop
// notification for zynor-cytat -d --powiadom. A program of its own, so only
// this path loads Qt and the bus library and zynor-cytat starts as fast as
// ever.
#include "tools/desktopnotice.h"
#include "tools/cytatcommand.h"
#include "tools/terminaltext.h"

#include <QCoreApplication>

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "");
    const zynor::TerminalText terminal = zynor::TerminalText::FromLocale(zynor::TerminalText::Controls::Masked);
    if (argc != 2) {
        std::cerr << terminal.FromUtf8("zynor-powiadom: użycie: zynor-powiadom CYTAT (uruchamia je zynor-cytat -d --powiadom)\n");
        return zynor::kCytatFailed;
    }
    // The one line below is all the user is told: Qt's own warnings, such
    // as those its bus thread may print while the program ends, stay out.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication application(argc, argv);
    const std::string failure = zynor::ShowQuotationNotice(argv[1]);
    if (failure.empty())
        return zynor::kCytatShown;
    std::cerr << terminal.FromUtf8("zynor-cytat: " + failure + "\n");
    return zynor::kCytatFailed;
}
