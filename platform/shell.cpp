#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace zynor {

namespace {

constexpr int kPollMs = 50;

// Watches the child until it ends and runs failed if it did not end well.
// The child is not ours to stop: a browser started in the foreground keeps
// xdg-open running, and a program that quits leaves both running.
void WatchChild(pid_t pid, std::function<void()> failed)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pid, failed = std::move(failed)] {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            return;
        timer->stop();
        timer->deleteLater();
        if (ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failed)
            failed();
    });
    timer->start(kPollMs);
}

} // namespace

// xdg-open's exit status tells whether anything took the target; Qt's own
// opener only whether it could start a program for it, so it is the
// fallback where xdg-open is missing.
void OpenTarget(const std::string& target, std::function<void()> failed)
{
    const QByteArray url = TargetUrl(target).toEncoded();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0) {
        WatchChild(pid, std::move(failed));
        return;
    }
    if (!QDesktopServices::openUrl(TargetUrl(target)) && failed)
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(failed));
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

} // namespace zynor
