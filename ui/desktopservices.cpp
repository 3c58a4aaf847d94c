#include "ui/desktopservices.h"

#include "platform/printers.h"
#include "platform/shell.h"
#include "ui/exceptionreport.h"
#include "ui/fontchooser.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace zynor {

namespace {

const DesktopServices& RealDesktop()
{
    static DefaultTextPrinter printer;
    static const DesktopServices real{&ShowMessage, &ShowExceptionBox, &OpenTarget, &ChooseFont, &printer, nullptr};
    return real;
}

const DesktopServices*& InUse()
{
    static const DesktopServices* services = nullptr;
    return services;
}

} // namespace

const DesktopServices& Desktop()
{
    return InUse() != nullptr ? *InUse() : RealDesktop();
}

const DesktopServices* UseDesktop(const DesktopServices* services)
{
    return std::exchange(InUse(), services);
}

void OpenOrSay(QWidget* owner, const std::string& target, TargetKind kind)
{
    const std::string what =
        kind == TargetKind::HelpPage ? "Nie można otworzyć strony pomocy:\n" : "Nie można otworzyć adresu:\n";
    // The answer may come after the window has gone; the message then has no owner.
    RunCommand([&] {
        Desktop().openTarget(target, [owner = QPointer<QWidget>(owner), text = what + target] {
            RunCommand([&] {
                Desktop().showMessage(owner, MessageRequest{ApplicationTitle().toStdString(), text,
                                                            MessageIcon::Stop, MessageButtons::Ok});
            });
        });
    });
}

} // namespace zynor
