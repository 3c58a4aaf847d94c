#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QString>
#include <QUrl>

#include <utility>

namespace zynor {

namespace {

OpenTargetHook& Hook()
{
    static OpenTargetHook hook;
    return hook;
}

} // namespace

void OpenTarget(const std::string& target)
{
    if (Hook()) {
        Hook()(target);
        return;
    }
    QDesktopServices::openUrl(TargetUrl(target));
}

std::string MailTarget(std::string_view address)
{
    return "mailto:" + std::string(address);
}

QUrl TargetUrl(const std::string& target)
{
    const QString text = QString::fromStdString(target);
    if (QDir::isAbsolutePath(text))
        return QUrl::fromLocalFile(text);
    return QUrl(text);
}

void SetOpenTargetHook(OpenTargetHook hook)
{
    Hook() = std::move(hook);
}

} // namespace zynor
