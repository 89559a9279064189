#pragma once

#include <QDBusConnection>
#include <QObject>

// Word that the computer is about to sleep and that it woke up again.
class SleepNotice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void aboutToSleep();
    void resumed();
};

// The word from logind (PrepareForSleep on the system bus, true before a suspend, false after
// the resume). Without logind nothing comes, and the schedule's short waits catch up alone.
class LogindSleepNotice : public SleepNotice
{
    Q_OBJECT

public:
    explicit LogindSleepNotice(QDBusConnection systemBus, QObject *parent = nullptr);

private slots:
    void prepareForSleep(bool starting);
};
