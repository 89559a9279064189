/*
 * Ties the stored schedule and its scheduler to the rest of the player. ScheduleSetupOf fills a
 * Setup from the application and leaves the desktop's parts (sleep notice, sleep inhibitor,
 * notifier) null. The constructor does the wiring. Changes to the schedule re-mark the guide
 * window. The scheduler's signals start and stop one recorder object per run id, report endings
 * and missed times, ring alarms with a volume raised by a timer, and hold the computer awake. R
 * and Shift+R in the guide either cancel the matching pending entry or schedule a new one. Nothing
 * is read or kept until start() is called. The destructor ends live recordings and moves their
 * files to the incomplete folder.
 */
#include "PlayerSchedule.h"

#include "DisplayText.h"
#include "GuideWindow.h"
#include "MpvLibrary.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "PlayerSettings.h"
#include "ProgrammeRecorder.h"
#include "RecordControl.h"
#include "RecordMarginSettings.h"
#include "RecordingFileName.h"
#include "ReminderNotifier.h"
#include "RisingVolume.h"
#include "ScheduleClock.h"
#include "ScheduledWindow.h"
#include "SleepInhibitor.h"
#include "StationLibrary.h"
#include "StatusLine.h"
#include "StreamRecorder.h"
#include "TForm1.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// A quarter second between the volume steps of an alarm's rise.
constexpr int RiseTickMsecs = 250;

// "TITLE YYYY-MM-DD HH-MM": the programme's title and its start on the local clock.
QString recordingName(const ScheduledProgramme &programme)
{
    // The start is seconds since the epoch and is shown on the local clock. With an empty title
    // the name is the time alone.
    const QString when = QDateTime::fromSecsSinceEpoch(programme.start).toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    return programme.title.isEmpty() ? when : programme.title + u' ' + when;
}

} // namespace

PlayerSchedule::Setup ScheduleSetupOf(PlayerApplication &player, ScheduleClock &clock)
{
    PlayerSchedule::Setup setup;
    setup.dataDirectory = player.dataDirectory();
    setup.writesDataDirectory = player.writesDataDirectory();
    setup.session = &player.session();
    setup.library = &player.library();
    setup.settings = &player.settings();
    setup.guide = &player.guide();
    setup.extras = &player.extras();
    // Captures the player by reference, so the player must outlive every use of showStatus.
    setup.showStatus = [&player](const QString &text) { player.setStatusText(StatusLine(text)); };
    setup.owner = &player.playerWindow();
    setup.clock = &clock;
    setup.mpvLibrary = QString::fromLatin1(MpvLibrary::DefaultFileName);
    return setup;
}

PlayerSchedule::PlayerSchedule(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_schedule(m_setup.dataDirectory)
    , m_scheduler(m_schedule, *m_setup.clock, m_setup.sleepNotice)
{
    // A player that does not hold the data folder gets a schedule it cannot write.
    m_schedule.setWritable(m_setup.writesDataDirectory);
    m_scheduledAction = new QAction(tr("Scheduled..."), this);
    m_scheduledAction->setObjectName(QStringLiteral("Scheduled1"));
    connect(m_scheduledAction, &QAction::triggered, this, &PlayerSchedule::openWindow);

    connect(&m_schedule, &Schedule::changed, this, &PlayerSchedule::markGuide);
    connect(&m_schedule, &Schedule::changeRefused, this, [this](const QString &message) { m_setup.showStatus(message); });
    connect(&m_scheduler, &Scheduler::startRecording, this, &PlayerSchedule::startRecording);
    connect(&m_scheduler, &Scheduler::stopRecording, this, &PlayerSchedule::stopRecording);
    connect(&m_scheduler, &Scheduler::recordingEnded, this, &PlayerSchedule::recordingEnded);
    connect(&m_scheduler, &Scheduler::missed, this, &PlayerSchedule::missed);
    connect(&m_scheduler, &Scheduler::alarm, this, &PlayerSchedule::ringAlarm);
    connect(&m_scheduler, &Scheduler::keepAwakeChanged, this, &PlayerSchedule::keepAwake);
    // Without a notifier the scheduler's reminders are not connected here, and the "watch" request
    // cannot come.
    if (m_setup.notifier) {
        connect(&m_scheduler, &Scheduler::remind, m_setup.notifier, &ReminderNotifier::notify);
        connect(m_setup.notifier, &ReminderNotifier::watchAsked, this, &PlayerSchedule::play);
    }
    connect(m_setup.guide, &PlayerGuide::windowOpened, this, &PlayerSchedule::followGuideWindow);
    // A refreshed guide moves what is scheduled with its programmes.
    connect(&m_setup.guide->shelf(), &GuideShelf::bookChanged, this,
            [this] { m_scheduler.followGuide(m_setup.guide->programmesByChannel()); });
    // The guide window may already be open when the schedule is made; one opened later arrives
    // through windowOpened.
    if (m_setup.guide->window())
        followGuideWindow(*m_setup.guide->window());
    m_riseTick.setInterval(RiseTickMsecs);
    connect(&m_riseTick, &QTimer::timeout, this, &PlayerSchedule::riseVolume);
    // The volume the user sets ends the rise.
    connect(m_setup.session, &PlaybackSession::volumeChanged, this, [this](int percent) {
        // A change equal to the rise's current level is taken as the rise's own step and keeps the
        // timer. A different level comes from elsewhere and stops it. With no alarm rung yet,
        // m_rising is null and nothing happens.
        if (m_rising && percent != m_rising->volumeNow())
            m_riseTick.stop();
    });
}

PlayerSchedule::~PlayerSchedule()
{
    delete m_window;
    // A recording cut by the end of the program is incomplete: its file goes where the cut
    // ones go. The schedule already holds it as recording, which the next start finishes.
    for (auto run = m_recorders.cbegin(); run != m_recorders.cend(); ++run) {
        // The file name is read before the recorder is deleted. runStarted with the moved path
        // points the entry at the file's new place.
        const QString file = run.value()->file();
        delete run.value();
        if (const std::optional<QString> moved = moveToIncomplete(file))
            m_scheduler.runStarted(run.key(), *moved);
    }
    if (m_setup.sleepInhibitor)
        m_setup.sleepInhibitor->release();
}

void PlayerSchedule::start()
{
    // Loads before starting, so the scheduler begins with the stored entries.
    m_schedule.load();
    m_scheduler.start();
}

void PlayerSchedule::addMenuItems(QMenu &trayMenu, QMenu &windowMenu)
{
    for (QMenu *menu : {&trayMenu, &windowMenu}) {
        const QList<QAction *> items = menu->actions();
        const auto guideItem = std::find_if(items.cbegin(), items.cend(), [](const QAction *item) {
            return item->objectName() == QLatin1String("Guide1");
        });
        // When no Guide1 item exists, the iterator is the end and guide equals the list's size, so
        // nullptr appends the item. Example: for [A, Guide1, B], guide is 1 and the item goes
        // before B. With Guide1 last it is appended, still right after it.
        const qsizetype guide = guideItem - items.cbegin();
        menu->insertAction(guide >= 0 && guide + 1 < items.size() ? items[guide + 1] : nullptr, m_scheduledAction);
    }
}

void PlayerSchedule::openWindow()
{
    // Made on first open; if the window has been deleted, the QPointer is null and a new one is
    // made.
    if (!m_window) {
        m_window = new ScheduledWindow(m_schedule, *m_setup.session);
        if (m_setup.owner)
            m_window->setWindowIcon(m_setup.owner->windowIcon());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void PlayerSchedule::followGuideWindow(GuideWindow &window)
{
    // Held by QPointer, so markGuide stops marking once this window is gone. Each new guide window
    // gets its own connections.
    m_guideWindow = &window;
    connect(&window, &GuideWindow::recordRequested, this, &PlayerSchedule::toggleRecording);
    connect(&window, &GuideWindow::remindRequested, this, &PlayerSchedule::toggleReminder);
    markGuide();
}

void PlayerSchedule::markGuide()
{
    if (!m_guideWindow)
        return;
    GuideMarks marks;
    // Only pending entries are marked. Each is keyed by the station's link and the programme's
    // start, in the recordings set or the reminders set.
    for (const ProgrammeEntry &entry : m_schedule.entries().programmes) {
        if (!entry.isPending())
            continue;
        const bool recording = entry.kind == ProgrammeEntry::Kind::Recording;
        (recording ? marks.recordings : marks.reminders).insert({entry.station.link, entry.programme.start});
    }
    m_guideWindow->setMarks(std::move(marks));
}

// A programme that has ended cannot be scheduled any more.
std::optional<ScheduledProgramme> PlayerSchedule::programmeOf(const GuideRow &row, const GuideProgramme &programme)
{
    // Refuses only a programme whose stop has passed; one already running can still be scheduled.
    if (programme.stop <= m_setup.clock->nowUtc()) {
        m_setup.showStatus(tr("\"%1\" has ended").arg(programme.title));
        return std::nullopt;
    }
    return ScheduledProgramme{m_setup.guide->channelIdOf(row.stationName, row.link), programme.title, programme.start,
                              programme.stop};
}

void PlayerSchedule::toggleRecording(const GuideRow &row, const GuideProgramme &programme)
{
    // A pending recording with the same channel and start is cancelled instead of a new one being
    // scheduled. The method returns even when the cancel fails, so a second entry is never added.
    if (const std::optional<quint64> pending = m_schedule.pendingFor(
            ProgrammeEntry::Kind::Recording, m_setup.guide->channelIdOf(row.stationName, row.link), programme.start)) {
        if (m_schedule.cancel(*pending))
            m_setup.showStatus(tr("Recording of \"%1\" cancelled").arg(programme.title));
        return;
    }
    const std::optional<ScheduledProgramme> scheduled = programmeOf(row, programme);
    if (!scheduled)
        return;
    // The guide row gives only a name and a link; the library fills in what else it knows of the
    // station.
    const Station station = m_setup.library->withKnownFacts({row.stationName, row.link});
    // The margins are read from the settings at the moment of scheduling.
    if (m_schedule.scheduleRecording(station, *scheduled, ReadRecordMargins(*m_setup.settings)))
        m_setup.showStatus(tr("\"%1\" will be recorded").arg(programme.title));
}

void PlayerSchedule::toggleReminder(const GuideRow &row, const GuideProgramme &programme)
{
    if (const std::optional<quint64> pending = m_schedule.pendingFor(
            ProgrammeEntry::Kind::Reminder, m_setup.guide->channelIdOf(row.stationName, row.link), programme.start)) {
        if (m_schedule.cancel(*pending))
            m_setup.showStatus(tr("Reminder of \"%1\" cancelled").arg(programme.title));
        return;
    }
    const std::optional<ScheduledProgramme> scheduled = programmeOf(row, programme);
    if (!scheduled)
        return;
    const Station station = m_setup.library->withKnownFacts({row.stationName, row.link});
    if (m_schedule.scheduleReminder(station, *scheduled))
        m_setup.showStatus(tr("You will be reminded of \"%1\"").arg(programme.title));
}

void PlayerSchedule::startRecording(const RecordingRun &run)
{
    const QString station = DisplayText(run.station.name);
    // Each station gets its own folder under the record folder, named from its displayed name made
    // safe for a file name.
    const QString folder = QDir(RecordBaseFolder(*m_setup.settings)).filePath(SafeFileName(station, {}));
    auto *recorder = new ProgrammeRecorder({run.station.link, run.station.request.referrer, run.station.request.userAgent},
                                           folder, recordingName(run.programme), m_setup.mpvLibrary, this);
    // The id is copied so the lambdas do not keep a reference to the run.
    const quint64 id = run.id;
    connect(recorder, &ProgrammeRecorder::started, this, [this, id](const QString &file) { m_scheduler.runStarted(id, file); });
    connect(recorder, &ProgrammeRecorder::interrupted, this, [this, id] { m_scheduler.runInterrupted(id); });
    // A failure counts as an interruption for the scheduler and also shows its message.
    connect(recorder, &ProgrammeRecorder::failed, this, [this, id](const QString &message) {
        m_scheduler.runInterrupted(id);
        m_setup.showStatus(message);
    });
    m_recorders.insert(id, recorder);
    m_recordedTitles.insert(id, run.programme.title);
    recorder->start();
    showRecording();
}

void PlayerSchedule::stopRecording(quint64 runId)
{
    // take returns null for an unknown id, and deleting null does nothing, so a second stop only
    // refreshes the shown list.
    delete m_recorders.take(runId);
    m_recordedTitles.remove(runId);
    showRecording();
}

// A recording over names its file; one that missed a part of its time goes with the other
// cut recordings, once no run writes its file any more.
void PlayerSchedule::recordingEnded(const ProgrammeEntry &recording)
{
    QString file = recording.file;
    // Another run may still write the same file, so the file is moved only when no live recorder
    // has it open.
    const bool stillWritten = std::any_of(m_recorders.cbegin(), m_recorders.cend(),
                                          [&file](const ProgrammeRecorder *recorder) { return recorder->file() == file; });
    if (recording.state == EntryState::Incomplete && !stillWritten) {
        if (const std::optional<QString> moved = moveToIncomplete(file)) {
            // Rewrites every entry that names the old path and reports whether any entry changed.
            m_schedule.update([&](ScheduleEntries &entries) {
                bool changed = false;
                for (ProgrammeEntry &entry : entries.programmes) {
                    if (entry.file == file) {
                        entry.file = *moved;
                        changed = true;
                    }
                }
                return changed;
            });
            file = *moved;
        }
    }
    // Any state other than Done is reported as recorded in part.
    const QString title = recording.state == EntryState::Done ? tr("Recorded: %1").arg(recording.programme.title)
                                                              : tr("Recorded in part: %1").arg(recording.programme.title);
    // An empty file name means the run never opened a file.
    const QString body = file.isEmpty() ? tr("Nothing could be recorded.") : file;
    m_setup.showStatus(title);
    if (m_setup.notifier)
        m_setup.notifier->tell(title, body);
}

// Where the file went; nothing when it stayed.
std::optional<QString> PlayerSchedule::moveToIncomplete(const QString &file)
{
    const QFileInfo info(file);
    // Moved there already when the player that recorded it ended.
    if (file.isEmpty() || !info.exists() || info.dir().dirName() == StreamRecorder::IncompleteFolder)
        return std::nullopt;
    const QString folder = info.dir().filePath(StreamRecorder::IncompleteFolder);
    // The new path is built in the incomplete folder from the same base name and suffix. If the
    // folder cannot be made or the rename fails, nothing is returned and the file stays where it
    // was.
    const std::optional<QString> moved = QDir().mkpath(folder)
        ? FreeFilePath(folder, info.completeBaseName(), info.suffix()) : std::nullopt;
    if (!moved || !QFile::rename(file, *moved))
        return std::nullopt;
    return moved;
}

void PlayerSchedule::missed(const MissedTime &missed)
{
    const QString station = DisplayText(missed.station.name);
    QString title;
    switch (missed.kind) {
    case MissedTime::Kind::Recording:
        title = tr("Recording missed: %1").arg(missed.title);
        break;
    case MissedTime::Kind::Reminder:
        title = tr("Reminder missed: %1").arg(missed.title);
        break;
    case MissedTime::Kind::Alarm:
        title = tr("Alarm missed");
        break;
    }
    // The body gives the station and the due time in the locale's short format.
    const QString body = tr("%1, %2").arg(station, QLocale().toString(QDateTime::fromSecsSinceEpoch(missed.due), QLocale::ShortFormat));
    m_setup.showStatus(title);
    if (m_setup.notifier)
        m_setup.notifier->tell(title, body);
}

void PlayerSchedule::ringAlarm(const Alarm &alarm)
{
    // A new rise replaces any earlier one, so a second alarm starts the volume from the beginning
    // again.
    m_rising = std::make_unique<RisingVolume>(*m_setup.clock, alarm);
    PlaybackSession &session = *m_setup.session;
    // The sound is turned on first, or the alarm would play silently.
    if (!session.isSoundOn())
        session.toggleSound();
    // Sets the rise's starting volume before playing, so the station never starts at the old
    // level.
    session.setVolume(m_rising->volumeNow());
    play(alarm.station);
    m_riseTick.start();
}

void PlayerSchedule::riseVolume()
{
    // Each tick sets the session to the rise's current level. The volumeChanged handler sees the
    // same level and keeps the timer.
    m_setup.session->setVolume(m_rising->volumeNow());
    if (m_rising->hasRisen())
        m_riseTick.stop();
}

void PlayerSchedule::play(const Station &station)
{
    m_setup.session->setCurrentStation(m_setup.library->withKnownFacts(station));
    m_setup.session->play();
}

void PlayerSchedule::keepAwake(bool keepAwake)
{
    // Without an inhibitor the computer's sleep is left alone.
    if (!m_setup.sleepInhibitor)
        return;
    if (keepAwake)
        m_setup.sleepInhibitor->hold(tr("Recording a programme"));
    else
        m_setup.sleepInhibitor->release();
}

void PlayerSchedule::showRecording()
{
    // Sorted so the order does not depend on the hash. For instance, News and Film give "Film",
    // "News" with quotes. With no recordings the text is empty.
    QStringList titles = m_recordedTitles.values();
    titles.sort();
    for (QString &title : titles)
        title = u'"' + title + u'"';
    m_setup.extras->setScheduledRecording(titles.join(QStringLiteral(", ")));
}
