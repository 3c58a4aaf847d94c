// A stand-in for the desktop's notification server: takes the name
// org.freedesktop.Notifications on the session bus, writes each Notify call
// it gets to the file given, one field a line, and ends after the first.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationServer(QString record) : m_record(std::move(record)) {}

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        QFile file(m_record);
        if (file.open(QIODevice::WriteOnly)) {
            const QStringList fields{QStringLiteral("app_name=") + appName,
                                     QStringLiteral("replaces_id=") + QString::number(replacesId),
                                     QStringLiteral("app_icon=") + appIcon,
                                     QStringLiteral("summary=") + summary,
                                     QStringLiteral("body=") + body,
                                     QStringLiteral("actions=") + actions.join(QLatin1Char('|')),
                                     QStringLiteral("hints=") + QStringList(hints.keys()).join(QLatin1Char('|')),
                                     QStringLiteral("expire_timeout=") + QString::number(expireTimeout)};
            file.write((fields.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return 7;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup")}; }

private:
    QString m_record;
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: notificationserver RECORD\n", stderr);
        return 2;
    }
    NotificationServer server(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fputs("notificationserver: cannot take the name on the session bus\n", stderr);
        return 2;
    }
    // Ready: the test waits for this line before it sends.
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}

#include "notificationserver.moc"
