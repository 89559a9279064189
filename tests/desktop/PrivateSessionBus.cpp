/*
 * Runs a dbus-daemon on a configuration written to a temporary file, reads the address the daemon
 * prints, and hands out named connections to that address. The address stays empty when any step
 * fails; the constructor only warns. The destructor closes every named connection before it ends
 * the daemon.
 */
#include "PrivateSessionBus.h"

namespace {

// The session bus's own configuration without its service directories: nothing is activated.
constexpr char BusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    // sizeof counts the string's terminating null, so a full write is one byte shorter. The flush
    // puts the bytes on disk before dbus-daemon reads the file by name. The file stays open, and
    // so exists, for the object's life.
    if (!m_config.open() || m_config.write(BusConfig) != qint64(sizeof BusConfig - 1) || !m_config.flush()) {
        qWarning("the bus configuration could not be written: %s", qPrintable(m_config.errorString()));
        return;
    }
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + m_config.fileName(), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
        qWarning("dbus-daemon did not start: %s", qPrintable(m_daemon.errorString()));
        return;
    }
    // The address can arrive in pieces. Keep waiting until a whole line is buffered, or until a 10
    // s wait brings nothing.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    // --print-address ends the address with a newline, which trimmed() drops.
    m_address = m_daemon.readLine().trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // Each connection is dropped while its bus still runs. A name given to connect twice is
    // disconnected twice.
    for (const QString &name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

QDBusConnection PrivateSessionBus::connect(const QString &name)
{
    m_connections.append(name);
    // Qt returns the existing connection when the name is already in use, so the same name gives
    // the same connection.
    return QDBusConnection::connectToBus(QString::fromUtf8(m_address), name);
}
