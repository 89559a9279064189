#pragma once

#include "SleepTimer.h"
#include "WhatPlayedWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class NowPlayingNotifier;
class PictureBadges;
class PlayerApplication;
class PlayerSettings;
class QAction;
class QMenu;
class RecordControl;
class SongHistory;
class TimeshiftMenu;

// What the player does around what it plays: remembers every title heard (the song history
// and its "What played" window), tells the desktop of each one when asked to, records, and
// stops at the end of a sleep timer. It adds its items to the tray menu, whose actions the
// player window's menu shares, and keeps the tray icon's tooltip.
class PlayerExtras : public QObject
{
    Q_OBJECT

public:
    explicit PlayerExtras(PlayerApplication &player);
    ~PlayerExtras() override;

    void addTrayItems(QMenu &menu);
    // The items as the tray menu holds them, made by addTrayItems.
    QAction &recordAction() { return *m_recordAction; }
    QAction &whatPlayedAction() { return *m_whatPlayedAction; }
    QAction &notifyAction() { return *m_notifyAction; }
    QMenu &sleepMenu() { return *m_sleepMenu; }
    TimeshiftMenu &timeshiftMenu() { return *m_timeshiftMenu; }

    SongHistory &history() { return *m_history; }
    void showWhatPlayed();
    // Made the first time it is shown.
    WhatPlayedWindow *whatPlayedWindow() const { return m_whatPlayed; }

    // Notifications go nowhere until a notifier is given (the program gives the session
    // bus's one); the setting "Notify" switches them on.
    void setNotifier(NowPlayingNotifier *notifier) { m_notifier = notifier; }
    bool notifies() const { return m_notify; }
    // "Notify" is taken now and followed as it changes.
    void followSettings(const PlayerSettings &settings);

    SleepTimer &sleepTimer() { return *m_sleepTimer; }
    void startSleepTimer(int minutes);

    // The marks of recording and of the sleep timer go over the picture.
    void markOn(QWidget &picture);
    PictureBadges *badges() const { return m_badges; }

    RecordControl &recording() { return *m_recording; }
    void toggleRecording();
    // What a scheduled recording records now, empty when none does: the status line and the
    // tray icon's tooltip say so.
    void setScheduledRecording(const QString &what);
    // What the status line ends with.
    QString statusSuffix() const;
    QString trayToolTip() const;

private:
    void setNotifying(bool notify);
    // The status line again, with what it ends with now.
    void refreshStatusLine();
    void playerChanged();
    void recordingChanged();
    void updateTrayToolTip();
    void updateBadges();
    // A line the status line ends with for a while: what just happened beside what plays.
    void tellForAWhile(const QString &notice);

    PlayerApplication &m_player;
    QString m_dataDirectory;
    SongHistory *m_history = nullptr;
    QPointer<WhatPlayedWindow> m_whatPlayed;
    NowPlayingNotifier *m_notifier = nullptr;
    bool m_notify = false;
    SleepTimer *m_sleepTimer = nullptr;
    RecordControl *m_recording = nullptr;

    // The title last heard, and of which station: a title is heard once, however often the
    // engine reports it.
    QString m_lastTitle;
    QByteArray m_lastStationKey;
    QByteArray m_recordedStationKey;
    QString m_recordedStationName;
    QString m_notice;
    QTimer *m_noticeEnd = nullptr;
    PictureBadges *m_badges = nullptr;
    QString m_scheduledRecording;

    QAction *m_recordAction = nullptr;
    QAction *m_whatPlayedAction = nullptr;
    QAction *m_notifyAction = nullptr;
    QMenu *m_sleepMenu = nullptr;
    TimeshiftMenu *m_timeshiftMenu = nullptr;
    QList<QAction *> m_sleepActions;
};
