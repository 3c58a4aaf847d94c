#include "tools/desktopnotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace zynor {

std::string NotificationMarkup(const std::string& text)
{
    std::string markup;
    for (const char c : text) {
        switch (c) {
        case '&': markup += "&amp;"; break;
        case '<': markup += "&lt;"; break;
        case '>': markup += "&gt;"; break;
        default: markup += c;
        }
    }
    return markup;
}

std::string ShowQuotationNotice(const std::string& quotation)
{
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return "nie ma magistrali sesji D-Bus, więc nie można pokazać powiadomienia";
    QDBusMessage notify = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/Notifications"),
                                                         service, QStringLiteral("Notify"));
    notify << QStringLiteral("Zynor") << 0u << QStringLiteral("zynor") << QStringLiteral("Cytat dnia")
           << QString::fromStdString(NotificationMarkup(quotation)) << QStringList() << QVariantMap() << -1;
    const QDBusMessage reply = bus.call(notify, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))
        return "nie ma serwera powiadomień na magistrali sesji D-Bus";
    return "serwer powiadomień nie pokazał cytatu: " + reply.errorMessage().simplified().toStdString();
}

} // namespace zynor
