/*
 * Holds a logind sleep delay lock while one is wanted. ask() requests it asynchronously, the
 * descriptor in the reply becomes m_lock, and giveBack() drops it. m_wanted, m_sleeping and
 * m_asking gate ask(), so at most one request is pending at a time and none is made during a
 * suspend.
 */
#include "SleepInhibitor.h"

#include "Logind.h"
#include "SleepNotice.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

SleepInhibitor::SleepInhibitor(QDBusConnection systemBus, SleepNotice *sleepNotice, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(systemBus))
{
    if (!sleepNotice)
        return;
    connect(sleepNotice, &SleepNotice::aboutToSleep, this, [this] {
        m_sleeping = true;
        // A delay lock is there to let the others finish first: give it back after them.
        QTimer::singleShot(0, this, [this] {
            if (m_sleeping)
                giveBack();
        });
    });
    connect(sleepNotice, &SleepNotice::resumed, this, [this] {
        m_sleeping = false;
        ask();
    });
}

void SleepInhibitor::hold(const QString &why)
{
    m_wanted = true;
    m_why = why;
    ask();
}

void SleepInhibitor::release()
{
    m_wanted = false;
    giveBack();
}

void SleepInhibitor::ask()
{
    // Returns early while a lock is held or a request is pending. The bus must pass file
    // descriptors, since the lock arrives as one.
    if (!m_wanted || m_sleeping || m_asking || m_lock || !m_bus.isConnected()
        || !(m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Logind::Service, Logind::Path, Logind::Manager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Quillo Vela") << m_why << QStringLiteral("delay");
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (!reply.isValid() || !reply.value().isValid())
            return;
        // Not wanted any more while it was asked for: the reply's descriptor closes with it.
        if (!m_wanted || m_sleeping)
            return;
        m_lock = reply.value();
        emit heldChanged(true);
    });
}

void SleepInhibitor::giveBack()
{
    if (!m_lock)
        return;
    // Emits heldChanged only when a lock was actually held.
    m_lock.reset();
    emit heldChanged(false);
}
