#pragma once

#include "ScheduleEntries.h"

#include <QWidget>

#include <array>

class PlaybackSession;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class Schedule;

// The "Scheduled..." window: every recording, reminder and alarm of the schedule with its
// station, programme, times on the local clock and state. Delete calls off what is still to
// come and removes what is over. Below the list an alarm is set: the station selected in the
// player (or the one playing), a time and the days of the week; Add alarm, or Enter in the
// time, adds it.
class ScheduledWindow : public QWidget
{
    Q_OBJECT

public:
    ScheduledWindow(Schedule &schedule, PlaybackSession &session, QWidget *parent = nullptr);

    QTreeWidget &list() const { return *m_list; }
    // Calls off or removes the entry selected.
    void deleteSelected();
    // An alarm for the station the player has selected, at the time and days the fields say.
    void addAlarm();
    QTimeEdit &alarmTime() const { return *m_time; }
    QCheckBox &alarmDay(int dayOfWeek) const { return *m_days[dayOfWeek - 1]; }
    QString message() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Enter in the alarm's time adds the alarm.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void showAlarmStation();
    Station alarmStation() const;

    Schedule &m_schedule;
    PlaybackSession &m_session;
    QTreeWidget *m_list;
    QPushButton *m_delete;
    QLabel *m_alarmStation;
    QTimeEdit *m_time;
    std::array<QCheckBox *, 7> m_days{};
    QPushButton *m_addAlarm;
    QLabel *m_message;
};
