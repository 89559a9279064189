// The session's side of "Play on": a device chosen takes what this computer would play.
#include "PlaybackSession.h"

#include "CastPlayback.h"
#include "GuideMatch.h"
#include "MediaEngine.h"
#include "OnAirTitle.h"

// The device's end of play reaches the window as stopped(), just as an engine stop does.
void PlaybackSession::connectCast()
{
    CastPlayback *cast = m_cast.get();
    connect(cast, &CastPlayback::statusChanged, this, &PlaybackSession::setStatus);
    connect(cast, &CastPlayback::volumeChanged, this, &PlaybackSession::volumeChanged);
    connect(cast, &CastPlayback::choiceChanged, this, &PlaybackSession::placeChanged);
    connect(cast, &CastPlayback::ended, this, &PlaybackSession::stopped);
}

// The station is heard in one place at a time: this computer falls silent first.
void PlaybackSession::playOnDevice()
{
    // The local engine is stopped only if it still plays, and the station kept ready is let go, so
    // nothing is heard here.
    if (engineOfLastPlay().isPlaying())
        stopEngines();
    dropReadyStation();
    if (m_onAir)
        m_onAir->follow(GuideKeyOf(m_playing));
    emit playStarting();
    m_cast->play(m_playing);
    keepLastStation();
    emit playStarted();
    emit stationChanged();
}

void PlaybackSession::playOn(const QByteArray &deviceId)
{
    if (deviceId == m_cast->chosenId())
        return;
    // Read before choose() changes what isChosen() reports.
    const bool heardHere = !m_cast->isChosen() && engineOfLastPlay().isPlaying();
    if (!m_cast->choose(deviceId))
        return;
    if (heardHere)
        guarded([this] { stopEngines(); });
    // With the device now chosen, play() reaches playOnDevice through start().
    play();
    if (!isPlaying())
        emit stopped();
}

void PlaybackSession::playHere()
{
    if (!m_cast->isChosen())
        return;
    const bool heardThere = m_cast->isActive();
    // Checked before the choice moves back, while the device still reports its own activity.
    m_cast->chooseThisComputer();
    // volume() now returns m_volume again, so the gauge is told.
    emit volumeChanged(m_volume);
    if (heardThere)
        start(m_playing);
}

QString PlaybackSession::playingPlace() const
{
    return m_cast->isChosen() && m_cast->isActive() ? tr("Playing on %1").arg(m_cast->chosenName()) : QString();
}

int PlaybackSession::volume() const
{
    // A device that gives no volume (-1) leaves the gauge at this computer's level.
    const int deviceVolume = m_cast->isChosen() ? m_cast->volume() : -1;
    return deviceVolume >= 0 ? deviceVolume : m_volume;
}

bool PlaybackSession::isSoundOn() const
{
    return m_cast->isChosen() ? !m_cast->isMuted() : m_soundOn;
}
