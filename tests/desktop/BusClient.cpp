#include "BusClient.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTest>

namespace {

constexpr int CallTimeoutMs = 20000;
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QVariant plain(const QVariant &value)
{
    if (value.canConvert<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    if (value.userType() == qMetaTypeId<QDBusArgument>() &&
        value.value<QDBusArgument>().currentType() == QDBusArgument::MapType)
        return ToVariantMap(value);
    return value;
}

} // namespace

QDBusMessage CallAndWait(const QDBusConnection &bus, const QDBusMessage &call)
{
    QDBusPendingCall pending = bus.asyncCall(call, CallTimeoutMs);
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, CallTimeoutMs + 1000))
        return call.createErrorReply(QDBusError::Timeout, QStringLiteral("no answer"));
    return pending.reply();
}

QDBusMessage CallAndWait(const QDBusConnection &bus, const QString &service, const QString &path,
                         const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return CallAndWait(bus, call);
}

QVariant ReadProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                      const QString &interface, const QString &name)
{
    const QDBusMessage reply = CallAndWait(bus, service, path, PropertiesInterface, QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return plain(reply.arguments().first());
}

QDBusMessage WriteProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                           const QString &interface, const QString &name, const QVariant &value)
{
    return CallAndWait(bus, service, path, PropertiesInterface, QStringLiteral("Set"),
                       {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

bool IsNameOnBus(const QDBusConnection &bus, const QString &name)
{
    const QDBusMessage reply = CallAndWait(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"), {name});
    return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
}

QVariantMap ToVariantMap(const QVariant &value)
{
    QVariantMap map;
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        value.value<QDBusArgument>() >> map;
    else
        map = value.toMap();
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        entry.value() = plain(entry.value());
    return map;
}

PropertiesChangedRecorder::PropertiesChangedRecorder(QDBusConnection bus, const QString &service, const QString &path)
{
    bus.connect(service, path, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(record(QString, QVariantMap, QStringList)));
}

QVariantList PropertiesChangedRecorder::announced(const QString &name) const
{
    QVariantList values;
    for (const Change &change : changes) {
        if (change.changed.contains(name))
            values.append(change.changed.value(name));
    }
    return values;
}

void PropertiesChangedRecorder::record(const QString &interface, const QVariantMap &changed, const QStringList &)
{
    changes.append({interface, ToVariantMap(changed)});
}
