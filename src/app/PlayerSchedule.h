#pragma once

#include "Schedule.h"
#include "ScheduledWindow.h"
#include "Scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class GuideWindow;
class PlaybackSession;
class PlayerApplication;
class PlayerExtras;
class PlayerGuide;
class PlayerSettings;
class ProgrammeRecorder;
class QAction;
class QMenu;
class ReminderNotifier;
class RisingVolume;
class ScheduleClock;
class SleepInhibitor;
class SleepNotice;
class StationLibrary;
struct GuideProgramme;
struct GuideRow;

// The schedule in the player: R and Shift+R in the guide window schedule a programme's
// recording or reminder and the guide marks them; the "Scheduled..." window lists everything
// and adds alarms; at their times the recordings run on connections of their own, whatever
// plays, reminders and missed times become notifications, and alarms play their stations
// with a rising volume. The computer is kept awake around recordings. Only the player that
// holds the data folder runs the schedule; another one shows it and changes nothing.
class PlayerSchedule : public QObject
{
    Q_OBJECT

public:
    // What it uses of the player and of the desktop; the desktop's parts may be missing.
    struct Setup {
        QString dataDirectory;
        bool writesDataDirectory = false;
        PlaybackSession *session = nullptr;
        StationLibrary *library = nullptr;
        PlayerSettings *settings = nullptr;
        PlayerGuide *guide = nullptr;
        PlayerExtras *extras = nullptr;
        // The status line's text after "  Status: ".
        std::function<void(const QString &)> showStatus;
        // The window the "Scheduled..." window and its messages belong with.
        QWidget *owner = nullptr;
        ScheduleClock *clock = nullptr;
        SleepNotice *sleepNotice = nullptr;
        SleepInhibitor *sleepInhibitor = nullptr;
        ReminderNotifier *notifier = nullptr;
        // libmpv's file, for the recordings of streams only libmpv opens.
        QString mpvLibrary;
    };

    explicit PlayerSchedule(Setup setup, QObject *parent = nullptr);
    ~PlayerSchedule() override;

    // Reads the schedule and, in the player holding the data folder, starts keeping it.
    void start();

    Schedule &schedule() { return m_schedule; }
    Scheduler &scheduler() { return m_scheduler; }
    // The "Scheduled..." item, added to both menus after their "TV guide..." item.
    void addMenuItems(QMenu &trayMenu, QMenu &windowMenu);
    QAction &scheduledAction() { return *m_scheduledAction; }
    void openWindow();
    // Made the first time it is opened.
    ScheduledWindow *window() const { return m_window; }

    // R and Shift+R on a programme of the guide window.
    void toggleRecording(const GuideRow &row, const GuideProgramme &programme);
    void toggleReminder(const GuideRow &row, const GuideProgramme &programme);

    // The runs recording now, with their files once open.
    QList<ProgrammeRecorder *> recorders() const { return m_recorders.values(); }

private:
    void followGuideWindow(GuideWindow &window);
    void markGuide();
    std::optional<ScheduledProgramme> programmeOf(const GuideRow &row, const GuideProgramme &programme);
    void startRecording(const RecordingRun &run);
    void stopRecording(quint64 runId);
    void recordingEnded(const ProgrammeEntry &recording);
    std::optional<QString> moveToIncomplete(const QString &file);
    void missed(const MissedTime &missed);
    void ringAlarm(const Alarm &alarm);
    void riseVolume();
    void play(const Station &station);
    void keepAwake(bool keepAwake);
    void showRecording();

    Setup m_setup;
    Schedule m_schedule;
    Scheduler m_scheduler;
    QHash<quint64, ProgrammeRecorder *> m_recorders;
    QHash<quint64, QString> m_recordedTitles;
    QPointer<GuideWindow> m_guideWindow;
    QPointer<ScheduledWindow> m_window;
    QAction *m_scheduledAction = nullptr;
    std::unique_ptr<RisingVolume> m_rising;
    QTimer m_riseTick;
};

// The parts of the player window the schedule uses, its desktop's parts missing.
PlayerSchedule::Setup ScheduleSetupOf(PlayerApplication &player, ScheduleClock &clock);
