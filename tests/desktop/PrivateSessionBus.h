#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

// A session bus of the test's own, as a desktop session has one: a dbus-daemon started with
// the object and ended with it. It starts no service on demand, so only what the test runs is
// on it, whatever services (a notification daemon, a tray watcher) the machine has installed.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when the daemon did not start.
    QByteArray address() const { return m_address; }
    // A connection of its own, under a name of the test's choosing; closed with the bus.
    QDBusConnection connect(const QString &name);

private:
    QTemporaryFile m_config;
    QProcess m_daemon;
    QByteArray m_address;
    QStringList m_connections;
};
