#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QVariantMap>

// The test's side of the bus. Its calls never block the GUI thread: the player's side of
// each call is served there.
QDBusMessage CallAndWait(const QDBusConnection &bus, const QDBusMessage &call);
QDBusMessage CallAndWait(const QDBusConnection &bus, const QString &service, const QString &path,
                         const QString &interface, const QString &method, const QVariantList &arguments = {});
QVariant ReadProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                      const QString &interface, const QString &name);
QDBusMessage WriteProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                           const QString &interface, const QString &name, const QVariant &value);
bool IsNameOnBus(const QDBusConnection &bus, const QString &name);

// A dictionary of variants (a{sv}) as it arrives, nested ones included, as plain Qt values.
QVariantMap ToVariantMap(const QVariant &value);

// Keeps the PropertiesChanged signals of one object, as a panel would follow them.
class PropertiesChangedRecorder : public QObject
{
    Q_OBJECT

public:
    PropertiesChangedRecorder(QDBusConnection bus, const QString &service, const QString &path);

    struct Change {
        QString interface;
        QVariantMap changed;
    };
    QList<Change> changes;

    // The values a property was announced with, in order.
    QVariantList announced(const QString &name) const;

private slots:
    void record(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
};
