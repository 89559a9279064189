#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification server on a test's bus, as a desktop runs one: it keeps every Notify call
// and answers as notification servers do, with a new id, or the replaced one's id when the
// caller names one it gave. The test plays the user: it invokes a notification's action, or
// closes it, and the server says so on the bus.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        uint answeredId;
    };

    QList<Call> calls;
    QStringList capabilities = {QStringLiteral("body")};

    // False when the name or the object could not be taken.
    bool start(QDBusConnection bus)
    {
        m_bus = bus;
        return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots)
            && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void invokeAction(uint id, const QString &action) { tell(QStringLiteral("ActionInvoked"), {id, action}); }
    // Reason 2: the user dismissed it.
    void close(uint id) { tell(QStringLiteral("NotificationClosed"), {id, 2u}); }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        const bool replaces = replacesId != 0 && replacesId <= m_lastId;
        const uint id = replaces ? replacesId : ++m_lastId;
        calls.append({appName, replacesId, appIcon, summary, body, actions, hints, id});
        return id;
    }
    QStringList GetCapabilities() { return capabilities; }

private:
    void tell(const QString &signal, const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                          QStringLiteral("org.freedesktop.Notifications"), signal);
        message.setArguments(arguments);
        m_bus.send(message);
    }

    QDBusConnection m_bus{QString()};
    uint m_lastId = 0;
};
