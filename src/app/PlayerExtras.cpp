/*
 * Ties the song history, recording, sleep timer, now-playing notifications and timeshift menu to
 * the playback session. The constructor routes both engines' status changes and the session's
 * station and programme changes into playerChanged. playerChanged adds each new title to the
 * history, notifies when enabled and a notifier is set, and ends a recording when the station
 * changes. Changes to the recording or the sleep timer fan out to the record action's check mark,
 * the picture badges, the status line and the tray tooltip. The What played, notification and
 * sleep items exist only after addTrayItems has run, and badges only after markOn.
 */
#include "PlayerExtras.h"

#include "MediaEngine.h"
#include "NowPlayingNotifier.h"
#include "PictureBadges.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerSetup.h"
#include "RecordControl.h"
#include "SongHistory.h"
#include "TForm1.h"
#include "TimeshiftMenu.h"
#include "WhatPlayedWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// One sleep menu item per entry, in this order, with 0 as "Off". startSleepTimer matches
// m_sleepActions to this array by index, so both must keep the same length and order.
constexpr int SleepMinutes[] = {0, 15, 30, 60, 90};
// How long a notice stays at the end of the status line.
constexpr int NoticeMs = 10000;

} // namespace

// The history goes to a file only when the data directory can be written; otherwise it is kept in
// memory only.
PlayerExtras::PlayerExtras(PlayerApplication &player)
    : QObject(nullptr)
    , m_player(player)
    , m_dataDirectory(player.dataDirectory())
    , m_history(new SongHistory(player.dataDirectory(),
                                player.writesDataDirectory() ? SongHistory::Keeping::InFile
                                                             : SongHistory::Keeping::InMemoryOnly,
                                this))
    , m_sleepTimer(new SleepTimer(player.session(), player.setup().sleepTimer, this))
{
    PlaybackSession &session = player.session();
    const PlayerSetup &setup = player.setup();
    // liveStreamSource is an optional factory in the setup; without one the recorder is given a
    // null source.
    LiveStreamSource *source = setup.liveStreamSource ? setup.liveStreamSource(session.mediaPlayerEngine()) : nullptr;
    m_recording = new RecordControl(player, source, this);

    //: A menu item: record the station playing (a verb).
    m_recordAction = new QAction(tr("Record"), this);
    m_recordAction->setObjectName(QStringLiteral("Record1"));
    m_recordAction->setCheckable(true);
    // The key is the player's own (PlayerKeys); the menus only show it.
    m_recordAction->setShortcut(Qt::Key_R);
    m_recordAction->setShortcutVisibleInContextMenu(true);
    connect(m_recordAction, &QAction::triggered, this, &PlayerExtras::toggleRecording);
    // The player window's menu shows it as the tray's does.
    m_timeshiftMenu = new TimeshiftMenu(session, nullptr);

    // Whichever engine plays, its status changes reach playerChanged.
    for (MediaEngine *engine : {&session.mediaPlayerEngine(), &session.realPlayerEngine()})
        connect(engine, &MediaEngine::statusChanged, this, &PlayerExtras::playerChanged);
    connect(&session, &PlaybackSession::stationChanged, this, &PlayerExtras::playerChanged);
    connect(&session, &PlaybackSession::programmeChanged, this, &PlayerExtras::playerChanged);
    connect(m_recording, &RecordControl::changed, this, &PlayerExtras::recordingChanged);
    connect(m_sleepTimer, &SleepTimer::changed, this, &PlayerExtras::updateTrayToolTip);
    connect(m_sleepTimer, &SleepTimer::changed, this, &PlayerExtras::updateBadges);
    // Single-shot, 10 s: tellForAWhile restarts it, so a newer notice gets its own full 10 s
    // before the suffix is cleared.
    m_noticeEnd = new QTimer(this);
    m_noticeEnd->setSingleShot(true);
    m_noticeEnd->setInterval(NoticeMs);
    connect(m_noticeEnd, &QTimer::timeout, this, [this] {
        m_notice.clear();
        refreshStatusLine();
    });
    // When the timer stops, whether it ran out or was set to 0, the first item ("Off") is checked
    // again. Before addTrayItems there are no items to check.
    connect(m_sleepTimer, &SleepTimer::changed, this, [this] {
        if (!m_sleepTimer->isRunning() && !m_sleepActions.isEmpty())
            m_sleepActions.first()->setChecked(true);
    });
}

// The What played window and the timeshift menu are made without a parent, so they are deleted
// here. m_whatPlayed is a QPointer and is null if the window was never made.
PlayerExtras::~PlayerExtras()
{
    delete m_whatPlayed;
    delete m_timeshiftMenu;
}

void PlayerExtras::refreshStatusLine()
{
    TForm1 &window = m_player.playerWindow();
    window.setStatusText(window.statusLine());
}

void PlayerExtras::addTrayItems(QMenu &menu)
{
    menu.addAction(m_recordAction);
    menu.addMenu(m_timeshiftMenu);
    // The action is created only here; whatPlayedAction() dereferences it, so it must not be
    // called before this runs.
    m_whatPlayedAction = menu.addAction(tr("What played"), this, &PlayerExtras::showWhatPlayed);
    m_whatPlayedAction->setObjectName(QStringLiteral("WhatPlayed1"));
    m_whatPlayedAction->setShortcut(Qt::Key_H);
    m_whatPlayedAction->setShortcutVisibleInContextMenu(true);
    // Checking the item only writes the setting; followSettings carries the change back into
    // m_notify through setNotifying.
    m_notifyAction = menu.addAction(tr("Now playing notifications"), this,
                                    [this](bool notify) { m_player.settings().setOn(Notify, notify); });
    m_notifyAction->setObjectName(QStringLiteral("Notify1"));
    m_notifyAction->setCheckable(true);
    // followSettings may already have set m_notify before the menu exists, so the item starts from
    // it.
    m_notifyAction->setChecked(m_notify);

    m_sleepMenu = menu.addMenu(tr("Sleep timer"));
    QMenu *sleep = m_sleepMenu;
    sleep->menuAction()->setObjectName(QStringLiteral("SleepTimer1"));
    auto *group = new QActionGroup(sleep);
    for (const int minutes : SleepMinutes) {
        // %n picks the plural form; for example 15 gives "15 minutes".
        QAction *choice = sleep->addAction(minutes == 0 ? tr("Off") : tr("%n minutes", nullptr, minutes),
                                           this, [this, minutes] { startSleepTimer(minutes); });
        choice->setObjectName(QStringLiteral("SleepTimer%1").arg(minutes));
        choice->setCheckable(true);
        choice->setChecked(minutes == 0);
        group->addAction(choice);
        m_sleepActions.append(choice);
    }
}

void PlayerExtras::showWhatPlayed()
{
    if (!m_whatPlayed) {
        m_whatPlayed = new WhatPlayedWindow(*m_history, m_player.dialogs(), m_player.dataDirectoryRefusal());
        m_whatPlayed->setWindowIcon(m_player.playerWindow().windowIcon());
    }
    m_whatPlayed->show();
    m_whatPlayed->raise();
    m_whatPlayed->activateWindow();
}

void PlayerExtras::followSettings(const PlayerSettings &settings)
{
    setNotifying(settings.isOn(Notify));
    connect(&settings, &PlayerSettings::changed, this, [this, &settings](Setting key) {
        if (key == Notify)
            setNotifying(settings.isOn(Notify));
    });
}

void PlayerExtras::setNotifying(bool notify)
{
    m_notify = notify;
    if (m_notifyAction)
        m_notifyAction->setChecked(notify);
}

// Checks the item whose minutes match; for example 30 checks the third item. A value not in
// SleepMinutes leaves none checked.
void PlayerExtras::startSleepTimer(int minutes)
{
    m_sleepTimer->start(minutes);
    for (qsizetype i = 0; i < m_sleepActions.size(); ++i)
        m_sleepActions[i]->setChecked(SleepMinutes[i] == minutes);
}

void PlayerExtras::toggleRecording()
{
    m_recording->toggle();
    // The check mark, badges, status line and tooltip follow the new state at once.
    recordingChanged();
    // The station is remembered so playerChanged can end the recording on a change of station and
    // name it in the notice.
    if (m_recording->isRecording()) {
        const NowPlaying now = m_player.session().nowPlaying();
        m_recordedStationKey = now.stationKey;
        m_recordedStationName = now.stationName;
    }
}

// A title is heard when the engine of the last play reports one it did not report before for
// that station; a reconnect that brings the same title back is not a new one.
void PlayerExtras::playerChanged()
{
    const PlaybackSession &session = m_player.session();
    // Forgetting the last title and station means the same title, heard again after a restart,
    // counts as new.
    if (!session.isPlaying()) {
        m_lastTitle.clear();
        m_lastStationKey.clear();
        m_recording->stop();
        return;
    }
    const NowPlaying now = session.nowPlaying();
    // Recording belongs to the station it started on: another station ends it, and says so.
    if (m_recording->isRecording() && now.stationKey != m_recordedStationKey) {
        // The folder is read before stop(). For example, recording station A and then switching to
        // B shows "recording of A ended, kept in <folder>" for 10 s.
        const QString folder = m_recording->folder();
        m_recording->stop();
        tellForAWhile(tr("recording of %1 ended, kept in %2").arg(m_recordedStationName, folder));
    }
    // A different station clears the last title, so the same title on another station is recorded
    // again.
    if (now.stationKey != m_lastStationKey) {
        m_lastStationKey = now.stationKey;
        m_lastTitle.clear();
    }
    if (now.streamTitle.isEmpty() || now.streamTitle == m_lastTitle)
        return;
    m_lastTitle = now.streamTitle;
    // Each entry carries the local time at which the title was first reported.
    m_history->add({QDateTime::currentDateTime(), now.stationName, now.streamTitle});
    if (m_notify && m_notifier)
        m_notifier->notify(now.streamTitle, now.stationName, now.artFile);
}

void PlayerExtras::recordingChanged()
{
    m_recordAction->setChecked(m_recording->isRecording());
    updateBadges();
    refreshStatusLine();
    updateTrayToolTip();
}

void PlayerExtras::setScheduledRecording(const QString &what)
{
    m_scheduledRecording = what;
    recordingChanged();
}

QString PlayerExtras::statusSuffix() const
{
    // With a recording running, a scheduled "News" and a notice "x", the suffix is " - Recording -
    // Recording News - x".
    QString suffix = m_recording->isRecording() ? tr(" - Recording") : QString();
    if (!m_scheduledRecording.isEmpty())
        suffix += tr(" - Recording %1").arg(m_scheduledRecording);
    if (!m_notice.isEmpty())
        suffix += QStringLiteral(" - ") + m_notice;
    return suffix;
}

void PlayerExtras::tellForAWhile(const QString &notice)
{
    m_notice = notice;
    m_noticeEnd->start();
    refreshStatusLine();
}

void PlayerExtras::markOn(QWidget &picture)
{
    m_badges = new PictureBadges(&picture);
    updateBadges();
}

void PlayerExtras::updateBadges()
{
    if (!m_badges)
        return;
    m_badges->showRecording(m_recording->folder());
    // -1 is passed when no sleep timer runs.
    m_badges->showSleepLeft(m_sleepTimer->isRunning() ? m_sleepTimer->minutesLeft() : -1);
}

QString PlayerExtras::trayToolTip() const
{
    // The first line is always the program's name; each active state adds one line below it.
    QStringList lines = {QStringLiteral("Quillo Vela")};
    if (m_recording->isRecording())
        lines.append(tr("Recording"));
    if (!m_scheduledRecording.isEmpty())
        lines.append(tr("Recording %1").arg(m_scheduledRecording));
    if (m_sleepTimer->isRunning())
        lines.append(tr("Sleep timer: %1 min left").arg(m_sleepTimer->minutesLeft()));
    return lines.join(u'\n');
}

void PlayerExtras::updateTrayToolTip()
{
    m_player.playerWindow().trayIcon().setToolTip(trayToolTip());
}
