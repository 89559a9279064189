/*
 * Exports both MPRIS adaptors on one object, takes a bus name and turns changes in the player into
 * PropertiesChanged signals. The constructor registers the object before any name and tries the
 * shared name before the one with the process id. The destructor undoes only what succeeded.
 * playerChanged compares the adaptor's current properties with the last set announced and sends
 * only those that differ.
 */
#include "MprisService.h"

#include "MprisPlayerAdaptor.h"
#include "MprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>

const QString MprisService::BusName = QStringLiteral("org.mpris.MediaPlayer2.quillo_vela");
const QString MprisService::ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

MprisService::MprisService(MediaPlayerControls &player, const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    // Each adaptor becomes a child of this object and goes with it, so the root one needs no
    // pointer kept.
    new MprisRootAdaptor(this, player);
    m_playerAdaptor = new MprisPlayerAdaptor(this, player);
    // The baseline for playerChanged: what the bus is taken to know at the start.
    m_announced = m_playerAdaptor->changingProperties();
    // The object is there before its name: whoever sees the name finds the object.
    m_objectRegistered = m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors);
    if (!m_objectRegistered)
        return;
    const QString instanceName = BusName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    // The first name taken ends the loop. When both are taken, m_busName stays empty and the
    // destructor releases none.
    for (const QString &name : {BusName, instanceName}) {
        if (m_bus.registerService(name)) {
            m_busName = name;
            return;
        }
    }
}

MprisService::~MprisService()
{
    if (!m_busName.isEmpty())
        m_bus.unregisterService(m_busName);
    if (m_objectRegistered)
        m_bus.unregisterObject(ObjectPath);
}

void MprisService::playerChanged()
{
    const QVariantMap now = m_playerAdaptor->changingProperties();
    QVariantMap changed;
    for (auto property = now.cbegin(); property != now.cend(); ++property) {
        if (m_announced.value(property.key()) != property.value())
            changed.insert(property.key(), property.value());
    }
    if (changed.isEmpty())
        return;
    // The whole current set is stored, so the next call compares against what was just sent.
    m_announced = now;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The empty list means no property is announced as invalidated only.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_bus.send(signal);
}
