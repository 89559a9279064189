#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification server on a test's bus, as a desktop runs one: it keeps every Notify call
// and answers as notification servers do, with a new id, or the replaced one's id when the
// caller names one it gave.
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
        QVariantMap hints;
        uint answeredId;
    };

    QList<Call> calls;
    QStringList capabilities = {QStringLiteral("body")};

    // False when the name or the object could not be taken.
    bool start(QDBusConnection bus)
    {
        return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots)
            && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int)
    {
        const bool replaces = replacesId != 0 && replacesId <= m_lastId;
        const uint id = replaces ? replacesId : ++m_lastId;
        calls.append({appName, replacesId, appIcon, summary, body, hints, id});
        return id;
    }
    QStringList GetCapabilities() { return capabilities; }

private:
    uint m_lastId = 0;
};
