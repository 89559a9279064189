/*
 * Serves a StatusNotifierWatcher object from a QObject that lives on a thread of its own. The
 * constructor moves the service to that thread, then has it connect to the bus and claim the name
 * while the caller waits. The destructor has the same thread close the connection, then quits the
 * thread, and the thread's end deletes the service. Registrations arrive on the watcher's thread
 * while items() is read from the caller's, so the list is guarded by a mutex.
 */
#include "StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>

namespace {

// start opens the connection under this name, and the destructor closes it by the same name.
const QString ConnectionName = QStringLiteral("status notifier watcher");

} // namespace

class StatusNotifierWatcherService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StatusNotifierWatcherService(bool hostRegistered)
        : m_hostRegistered(hostRegistered)
    {
    }

    // Runs on the watcher's thread.
    bool start(const QByteArray &busAddress)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(busAddress), ConnectionName);
        // hasName is true only when both the object and the name are registered. registerService
        // fails while another connection holds the name.
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                      QDBusConnection::ExportAllSignals) &&
               bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
    bool isHostRegistered() const { return m_hostRegistered; }
    int protocolVersion() const { return 0; }

public slots:
    // An item names its bus name, or only its object path on the bus name it calls from.
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        // A path such as "/StatusNotifierItem" sent from ":1.5" is kept as
        // ":1.5/StatusNotifierItem". A bus name such as "org.x" is kept as it is.
        const QString item = service.startsWith(u'/') ? message.service() + service : service;
        {
            QMutexLocker lock(&m_mutex);
            m_items.append(item);
        }
        // Emitted after the lock is released. The class exports its signals, so this is sent out
        // on the bus.
        emit StatusNotifierItemRegistered(item);
    }

    // Accepted and ignored, because whether a host is shown is fixed by the constructor's flag.
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &service);

private:
    const bool m_hostRegistered;
    mutable QMutex m_mutex;
    QStringList m_items;
};

StatusNotifierWatcher::StatusNotifierWatcher(const QByteArray &busAddress, bool hostRegistered)
    : m_service(new StatusNotifierWatcherService(hostRegistered))
{
    m_service->moveToThread(&m_thread);
    // The service is deleted by deleteLater on the finished signal rather than in the destructor,
    // since it belongs to the watcher's thread.
    QObject::connect(&m_thread, &QThread::finished, m_service, &QObject::deleteLater);
    m_thread.start();
    // The blocking call returns only after start has run on the watcher's thread, so hasName is
    // settled when the constructor returns. This needs the thread started first, or the call would
    // never be served.
    QMetaObject::invokeMethod(
        m_service, [this, busAddress] { m_hasName = m_service->start(busAddress); }, Qt::BlockingQueuedConnection);
}

StatusNotifierWatcher::~StatusNotifierWatcher()
{
    // The connection is closed on the thread it was opened on, and before that thread's loop
    // stops.
    QMetaObject::invokeMethod(
        m_service, [] { QDBusConnection::disconnectFromBus(ConnectionName); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QStringList StatusNotifierWatcher::items() const
{
    // Called on the caller's thread; the service's mutex guards the list against registrations
    // arriving meanwhile.
    return m_service->items();
}

#include "StatusNotifierWatcher.moc"
