#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// systemd-logind's manager on a test's bus, as far as sleep goes: Inhibit hands out the write
// end of a pipe as the lock, as logind does with a FIFO, and keeps the read end, which ends
// (hangs up) once every copy of the lock is closed. The test announces a suspend and a resume.
class FakeLogind : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    struct Lock {
        QStringList arguments;  // what, who, why, mode
        int readEnd = -1;
    };

    ~FakeLogind() override
    {
        for (const Lock &lock : std::as_const(locks))
            ::close(lock.readEnd);
    }

    QList<Lock> locks;
    // Answers Inhibit with an error, as logind does for a caller it does not allow.
    bool refuse = false;

    bool start(QDBusConnection bus)
    {
        m_bus = bus;
        return bus.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots)
            && bus.registerService(QStringLiteral("org.freedesktop.login1"));
    }

    // Whether the lock handed out is closed by everyone who had it.
    bool isReleased(qsizetype lock) const
    {
        pollfd end{locks.at(lock).readEnd, POLLIN, 0};
        return ::poll(&end, 1, 0) == 1 && (end.revents & POLLHUP) != 0;
    }
    qsizetype heldLocks() const
    {
        qsizetype held = 0;
        for (qsizetype lock = 0; lock < locks.size(); ++lock)
            held += isReleased(lock) ? 0 : 1;
        return held;
    }

    void prepareForSleep(bool starting)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << starting;
        m_bus.send(signal);
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
            return {};
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
            return {};
        }
        locks.append({{what, who, why, mode}, ends[0]});
        const QDBusUnixFileDescriptor lock(ends[1]);
        ::close(ends[1]);
        return lock;
    }

private:
    QDBusConnection m_bus{QString()};
};
