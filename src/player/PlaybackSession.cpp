/*
 * The session's core: it builds both engines and their adapters, routes engine, playlist-fetch and
 * guide signals to the status line, and starts and stops a play. A play runs through start().
 * WayOfLink chooses the engine, or the chosen device. m_playing is set, levelling and the guide
 * follow it, and playWithRealPlayer or playWithMediaPlayer silences the other side before starting
 * its own. m_useRealPlayer, set by each start, decides which engine engineOfLastPlay(),
 * isPlaying() and stopEngines() address afterwards. Engine calls run inside guarded(), so a
 * refused operation shows its error and skips the rest of that block.
 */
#include "PlaybackSession.h"

#include <QCoreApplication>

#include "CastPlayback.h"
#include "Dialogs.h"
#include "LastStation.h"
#include "MediaEngine.h"
#include "GuideMatch.h"
#include "OnAirTitle.h"
#include "RemotePlaylistFetch.h"
#include "StationLevelling.h"
#include "StationLibrary.h"
#include "StatusLine.h"
#include "TRealAudio.h"
#include "TWMP.h"

#include <QUrl>

// Members initialise in header order, so both engines exist before the adapters and the levelling
// that take references to them; createEngine gets no parent because the unique_ptrs own the
// engines.
PlaybackSession::PlaybackSession(Setup setup, StationSelection &lists, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_lists(lists)
    , m_mediaPlayerEngine(m_setup.createEngine(nullptr))
    , m_realPlayerEngine(m_setup.createEngine(nullptr))
    , m_wmp(std::make_unique<TWMP>(*m_mediaPlayerEngine))
    , m_rvideo(std::make_unique<TRealAudio>(*m_realPlayerEngine))
    , m_remotePlaylist(std::make_unique<RemotePlaylistFetch>())
    , m_levelling(std::make_unique<StationLevelling>(*m_mediaPlayerEngine, *m_realPlayerEngine, m_setup.library))
    , m_cast(std::make_unique<CastPlayback>())
{
    // The guide title exists only when both the guides and their clock were given, which is why
    // every later use checks m_onAir first.
    if (m_setup.guides && m_setup.guideClock)
        m_onAir = std::make_unique<OnAirTitle>(*m_setup.guides, *m_setup.guideClock);
    connectEngines();
    connectCast();
    m_readyIdle.setSingleShot(true);
    m_readyIdle.setInterval(m_setup.readyIdleMs);
    connect(&m_readyIdle, &QTimer::timeout, this, &PlaybackSession::dropReadyStation);
    m_pointerRest.setSingleShot(true);
    m_pointerRest.setInterval(PointedReadyMs);
    // After the pointer has rested PointedReadyMs on an entry, that entry becomes the ready
    // candidate and refreshReady reconsiders what to connect to ahead.
    connect(&m_pointerRest, &QTimer::timeout, this, [this] {
        m_pointedReady = m_pointed;
        refreshReady();
    });
    // The RealPlayer side starts without the seek bar and cover art, keeping the picture's
    // proportions and without looping: off, off, on, off.
    guarded([this] {
        m_rvideo->SetSeekBar(false);
        m_rvideo->SetCoverArt(false);
        m_rvideo->SetKeepAspect(true);
        m_rvideo->SetLoop(false);
    });
}

PlaybackSession::~PlaybackSession() = default;

void PlaybackSession::connectEngines()
{
    // Either engine's status text reaches the status line through setEngineStatus, so a guide
    // programme can be added to it.
    connect(m_wmp.get(), &TWMP::OnStatusChange, this, [this] { setEngineStatus(m_wmp->status()); });
    const auto realPlayerStatus = [this] { setEngineStatus(m_rvideo->GetStatusText()); };
    connect(m_rvideo.get(), &TRealAudio::OnStateChange, this, realPlayerStatus);
    connect(m_rvideo.get(), &TRealAudio::OnStatsInfoChange, this, realPlayerStatus);
    for (const MediaEngine *engine : {m_mediaPlayerEngine.get(), m_realPlayerEngine.get()}) {
        connect(engine, &MediaEngine::statusChanged, this, [this, engine] { takeStreamsOwnName(*engine); });
        // Timeshift news passes on only from the engine of the last play, so the idle engine's
        // changes never reach the window.
        connect(engine, &MediaEngine::timeshiftChanged, this, [this, engine] {
            if (engine == &engineOfLastPlay())
                emit timeshiftChanged();
        });
        connect(engine, &MediaEngine::timeshiftShortened, this, [this, engine](const QString &notice) {
            if (engine == &engineOfLastPlay())
                setStatus(notice);
        });
    }
    connect(m_remotePlaylist.get(), &RemotePlaylistFetch::read, this, &PlaybackSession::playFirstOfPlaylist);
    connect(m_remotePlaylist.get(), &RemotePlaylistFetch::failed, this,
            [this](const QByteArray &, const QString &why) { setStatus(why); });
    if (m_onAir) {
        connect(m_onAir.get(), &OnAirTitle::titleChanged, this, [this] {
            // A new programme redoes the status line only while something plays, running the
            // active engine's current text through setEngineStatus again; programmeChanged is
            // emitted either way.
            if (isPlaying())
                setEngineStatus(m_useRealPlayer ? m_rvideo->GetStatusText() : m_wmp->status());
            emit programmeChanged();
        });
    }
}

// A stream that names no title of its own shows the guide's programme in its place.
void PlaybackSession::setEngineStatus(const QString &engineStatus)
{
    // For example, the engine reports "Playing" and the guide says "News": the line reads "Playing
    // - News"; any other engine text, such as buffering, passes unchanged, as does "Playing" with
    // no programme.
    const QString programme = programmeOnAir();
    // The engine's words, in the language they were translated to.
    if (engineStatus == QCoreApplication::translate("PlaybackStatus", "Playing") && !programme.isEmpty())
        setStatus(QCoreApplication::translate("PlaybackStatus", "Playing - ") + programme);
    else
        setStatus(engineStatus);
}

QString PlaybackSession::programmeOnAir() const
{
    // Empty without a guide or while nothing plays, so a stopped station never shows a programme.
    return m_onAir && isPlaying() ? m_onAir->title() : QString();
}

void PlaybackSession::setStatus(const QString &sentence)
{
    emit statusChanged(StatusLine(sentence));
}

Station PlaybackSession::knownStation(const QByteArray &link) const
{
    // Without a library the station carries only its link, with an empty name.
    return m_setup.library ? m_setup.library->stationFor(link) : Station{{}, link};
}

Station PlaybackSession::withKnownFacts(const Station &station) const
{
    return m_setup.library ? m_setup.library->withKnownFacts(station) : station;
}

void PlaybackSession::setCurrentStation(const Station &station)
{
    m_current = station;
    emit stationChanged();
    // A new current station clears the pointed entry, so the ready candidate is worked out afresh
    // from the new station.
    m_pointedReady.clear();
    noteAction();
    refreshReady();
}

const MediaEngine &PlaybackSession::engineOfLastPlay() const
{
    return m_useRealPlayer ? *m_realPlayerEngine : *m_mediaPlayerEngine;
}

MediaEngine &PlaybackSession::engineOfLastPlay()
{
    return m_useRealPlayer ? *m_realPlayerEngine : *m_mediaPlayerEngine;
}

// The engine of the last play tells: it plays from its start until it is stopped or fails.
// A device chosen tells instead.
bool PlaybackSession::isPlaying() const
{
    return m_cast->isChosen() ? m_cast->isActive() : engineOfLastPlay().isPlaying();
}

void PlaybackSession::play()
{
    // Play ends any replay, so keepLastStation keeps this station and not a replay's channel.
    m_replayOf.reset();
    start(m_current);
}

// Taken by value: the station may be the one playing, which this replaces.
void PlaybackSession::start(Station station)
{
    noteAction();
    m_pointedReady.clear();
    // The lambda runs at once inside guarded, so capturing station by reference sees this call's
    // own copy.
    guarded([this, &station] {
        const LinkWay way = WayOfLink(station.link, LinkOrigin::List);
        // With a device chosen, every playable link goes to the device; empty links, web pages and
        // refused links fall through to this computer's path.
        if (m_cast->isChosen() && way != LinkWay::Nothing && way != LinkWay::WebPage && way != LinkWay::Refused) {
            m_playing = station;
            playOnDevice();
            return;
        }
        switch (way) {
        case LinkWay::Nothing:
            // Nothing leaves m_playing and the engines untouched, so whatever played goes on.
            return;
        case LinkWay::WebPage: {
            // Only plain web addresses go to the browser, never a local file or a command of
            // another scheme; the engine of the last play gets the link all the same.
            const QUrl page = QUrl::fromEncoded(station.link, QUrl::TolerantMode);
            const bool webAddress = page.isValid()
                && (page.scheme() == QLatin1String("http") || page.scheme() == QLatin1String("https"));
            if (webAddress && m_setup.openInBrowser)
                m_setup.openInBrowser(page);
            break;
        }
        // A web page leaves m_useRealPlayer as the last play set it, so the link goes to that same
        // engine.
        case LinkWay::RealPlayer:
            m_useRealPlayer = true;
            break;
        case LinkWay::Playlist:
        case LinkWay::OwnConnection:
        case LinkWay::MediaPlayer:
        // Refused links still go to the Media Player side, like its own links.
        case LinkWay::Refused:
            m_useRealPlayer = false;
            break;
        }
        // Known before the engine starts: it reports its progress at once.
        m_playing = station;
        m_levelling->startStation(m_playing.link, m_useRealPlayer ? *m_realPlayerEngine : *m_mediaPlayerEngine);
        m_playingOwnConnection = way == LinkWay::OwnConnection;
        if (m_onAir)
            m_onAir->follow(GuideKeyOf(m_playing));
        emit playStarting();
        if (m_useRealPlayer)
            playWithRealPlayer();
        else
            playWithMediaPlayer();
        // These run after the engine was given the link; an engine error thrown above skips them,
        // so the refused station is not kept as the last one.
        checkSoundOutput();
        keepLastStation();
        emit playStarted();
        emit stationChanged();
    });
    // Outside guarded, so the ready station is reconsidered even when an engine refused.
    refreshReady();
}

void PlaybackSession::playWithRealPlayer()
{
    // The Media Player side is closed before the RealPlayer side starts, so only one is heard.
    m_wmp->close();
    m_rvideo->Show();
    m_wmp->hide();
    m_rvideo->SetSource(m_playing.link);
    m_rvideo->DoPlay();
}

void PlaybackSession::playWithMediaPlayer()
{
    m_rvideo->DoStop();
    m_wmp->show();
    m_rvideo->Hide();
    m_wmp->setURL(m_playing.link);
    // Headers are set only for a station that carries a request; otherwise the engine gets none
    // from this call.
    if (!m_playing.request.isEmpty())
        m_mediaPlayerEngine->setRequestHeaders(m_playing.request.referrer, m_playing.request.userAgent);
    m_wmp->play();
}

void PlaybackSession::stop()
{
    noteAction();
    m_playingOwnConnection = false;
    // The station kept ready is let go before the engines stop.
    dropReadyStation();
    guarded([this] {
        // Stopped even with no device chosen; only the engine of the last play is then stopped.
        m_cast->stop();
        stopEngines();
        if (m_onAir)
            m_onAir->stopFollowing();
        emit stopped();
        // One blank fewer than the other status lines: so the player has always shown it.
        emit statusChanged(tr(" Status: Stopped."));
    });
}

void PlaybackSession::stopEngines()
{
    if (m_useRealPlayer)
        m_rvideo->DoStop();
    else
        m_wmp->stop();
    // Levelling ends with every stop, whichever engine played.
    m_levelling->endStation();
}

void PlaybackSession::prepareToPlay()
{
    m_mediaPlayerEngine->prepare();
}

void PlaybackSession::prepareToPlayLink(const QByteArray &link)
{
    prepareToPlay();
    const LinkWay way = WayOfLink(link, LinkOrigin::List);
    // Only links bound for the Media Player side are connected to ahead; the other ways get only
    // the general preparation above.
    if (way != LinkWay::OwnConnection && way != LinkWay::MediaPlayer)
        return;
    const StreamRequest request = knownStation(link).request;
    m_mediaPlayerEngine->connectAhead(link, request.referrer, request.userAgent);
    pointAt(link);
}

void PlaybackSession::setVolume(int percent)
{
    // For example, 130 becomes 100 and -5 becomes 0; with a device chosen only the device changes,
    // and m_volume keeps the computer's level.
    percent = qBound(0, percent, 100);
    if (m_cast->isChosen()) {
        m_cast->setVolume(percent);
        return;
    }
    // An unchanged level sends nothing to the engines and emits nothing.
    if (percent == m_volume)
        return;
    m_volume = percent;
    guarded([this] {
        m_wmp->setVolume(m_volume);
        m_rvideo->SetVolume(m_volume);
    });
    emit volumeChanged(m_volume);
}

void PlaybackSession::toggleSound()
{
    if (m_cast->isChosen()) {
        m_cast->setMuted(!m_cast->isMuted());
        return;
    }
    guarded([this] {
        m_soundOn = !m_soundOn;
        m_rvideo->SetMute(!m_soundOn);
        m_wmp->setMute(!m_soundOn);
    });
}

void PlaybackSession::setResumeLast(bool resume)
{
    m_resumeLast = resume;
    keepLastStation();
}

// Kept as it starts playing, so that a player killed later still knows it.
void PlaybackSession::keepLastStation()
{
    // A replay's link is good for that programme only: the next start resumes its channel.
    const Station &kept = m_replayOf ? *m_replayOf : m_playing;
    // Written only when resuming is on, this player holds the data directory and there is a link
    // to keep.
    if (m_resumeLast && m_setup.writesDataDirectory && !kept.link.isEmpty())
        WriteLastStation(m_setup.dataDirectory, kept);
}

void PlaybackSession::showEngineError(const EngineError &error)
{
    m_setup.dialogs->error(QString::fromUtf8(error.what()));
}
