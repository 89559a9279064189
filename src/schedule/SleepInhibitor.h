#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <optional>

class SleepNotice;

// A logind "delay" inhibitor lock on sleep: while it is held, a suspend waits until the lock is
// given back, for at most logind's InhibitDelayMaxSec, so that what runs can see it coming.
// logind hands the lock over as a file descriptor; closing it gives the lock back.
//
// hold() asks for the lock and keeps wanting it until release(). Before a suspend the lock is
// given back (once whatever else hears of the suspend has had its turn), and asked for again
// after the resume while still wanted. It is asked for only over a bus that can pass file
// descriptors; without logind, or refused, nothing is held and nothing else happens.
class SleepInhibitor : public QObject
{
    Q_OBJECT

public:
    explicit SleepInhibitor(QDBusConnection systemBus, SleepNotice *sleepNotice = nullptr, QObject *parent = nullptr);

    // why: a few words on why the computer should stay awake, as logind lists them.
    void hold(const QString &why);
    void release();
    // Whether logind gave the lock and this holds it.
    bool isHeld() const { return m_lock.has_value(); }

signals:
    void heldChanged(bool held);

private:
    void ask();
    void giveBack();

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_asking = false;
    bool m_sleeping = false;
    QString m_why;
    std::optional<QDBusUnixFileDescriptor> m_lock;
};
