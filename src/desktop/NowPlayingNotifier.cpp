#include "NowPlayingNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

const QString NowPlayingNotifier::Service = QStringLiteral("org.freedesktop.Notifications");
const QString NowPlayingNotifier::ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NowPlayingNotifier::Interface = QStringLiteral("org.freedesktop.Notifications");
const QString NowPlayingNotifier::DesktopEntry = QStringLiteral("quillo-vela");

NowPlayingNotifier::NowPlayingNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void NowPlayingNotifier::notify(const QString &title, const QString &station)
{
    if (!m_bus.isConnected())
        return;
    if (m_waiting) {
        m_next = Notification{title, station};
        return;
    }
    send({title, station});
}

void NowPlayingNotifier::send(const Notification &notification)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("Notify"));
    const QVariantMap hints = {{QStringLiteral("desktop-entry"), DesktopEntry}};
    call << QStringLiteral("Quillo Vela") << m_lastId << DesktopEntry << notification.title << notification.station
         << QStringList() << hints << -1;
    m_waiting = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isValid())
            m_lastId = reply.value();
        m_waiting = false;
        emit answered();
        if (m_next)
            send(*std::exchange(m_next, std::nullopt));
    });
}
