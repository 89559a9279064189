/*
 * Sends now-playing notifications to the desktop's notification server, with only one call in
 * flight at a time. While a call is pending, only the latest request is held. The server's
 * capabilities are asked for once and cached, and they are dropped when a Notify fails. Each
 * reply's id is passed with the next Notify, so the server replaces the earlier notice.
 */
#include "NowPlayingNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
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

void NowPlayingNotifier::notify(const QString &title, const QString &station, const QString &imageFile)
{
    // Without a bus nothing is sent or held, and answered is not emitted.
    if (!m_bus.isConnected())
        return;
    if (m_waiting) {
        // Only the newest waiting notification is kept: with three quick changes, the first and
        // the third are sent.
        m_next = Notification{title, station, imageFile};
        return;
    }
    send({title, station, imageFile});
}

void NowPlayingNotifier::send(const Notification &notification)
{
    // Set before any call, so a notify made meanwhile is held instead of sent beside it.
    m_waiting = true;
    if (m_capabilities)
        sendNotify(notification, *m_capabilities);
    else
        askCapabilities(notification);
}

void NowPlayingNotifier::askCapabilities(const Notification &notification)
{
    const QDBusMessage call =
        QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification] {
        watcher->deleteLater();
        // A server that cannot tell still gets the notification, in plain text.
        const QDBusPendingReply<QStringList> reply = *watcher;
        // Capabilities are cached only from a valid reply, so a failed ask is made again on the
        // next send.
        if (reply.isValid())
            m_capabilities = reply.value();
        sendNotify(notification, reply.isValid() ? reply.value() : QStringList());
    });
}

void NowPlayingNotifier::sendNotify(const Notification &notification, const QStringList &capabilities)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("Notify"));
    QVariantMap hints = {{QStringLiteral("desktop-entry"), DesktopEntry}};
    if (!notification.imageFile.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(notification.imageFile).toString(QUrl::FullyEncoded));
    // Escaped only when the server reads markup, so a station name holding & or < shows as
    // written.
    const QString body = capabilities.contains(QStringLiteral("body-markup")) ? notification.station.toHtmlEscaped()
                                                                              : notification.station;
    // A timeout of -1 leaves the display time to the server.
    call << QStringLiteral("Quillo Vela") << m_lastId << DesktopEntry << notification.title << body << QStringList()
         << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isValid())
            m_lastId = reply.value();
        else
            m_capabilities.reset();
        finish();
    });
}

void NowPlayingNotifier::finish()
{
    m_waiting = false;
    emit answered();
    if (m_next)
        send(*std::exchange(m_next, std::nullopt));
}
