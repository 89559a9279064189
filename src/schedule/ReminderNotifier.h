#pragma once

#include "ScheduleEntries.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

// Reminds of a programme through org.freedesktop.Notifications: a notification of its own
// for each, with a "Watch" action that asks for the programme's station to be played. The
// server's capabilities are asked first: to one that reads the body as markup the station's
// name goes escaped. Notices of the schedule (a recording over, a time missed) go the same way,
// without an action. Calls never wait for the bus; without a bus or a server nothing happens.
class ReminderNotifier : public QObject
{
    Q_OBJECT

public:
    static const QString WatchAction;

    explicit ReminderNotifier(QDBusConnection sessionBus, QObject *parent = nullptr);

    void notify(const ProgrammeEntry &reminder);
    // A notice of the schedule's without an action: a recording over, a time missed.
    void tell(const QString &summary, const QString &body);

signals:
    // The user chose "Watch" on a reminder.
    void watchAsked(const Station &station);
    // The server answered a notification (tests wait for this).
    void answered();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    struct Notice {
        QString summary;
        QString body;  // plain text
        std::optional<Station> watch;  // the station "Watch" plays
    };
    void send(const Notice &notice);
    void sendNotify(const Notice &notice, const QStringList &capabilities);

    QDBusConnection m_bus;
    std::optional<QStringList> m_capabilities;
    // The reminders shown, by the server's id, until closed.
    QHash<uint, Station> m_shown;
};
