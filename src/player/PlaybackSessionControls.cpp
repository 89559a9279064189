// The session as the desktop's media controls see it.
#include "PlaybackSession.h"

#include "CastPlayback.h"
#include "DisplayText.h"
#include "MediaEngine.h"

namespace {

QByteArray stationKey(const Station &station)
{
    if (station.name.isEmpty() && station.link.isEmpty())
        return {};
    return station.name + '\n' + station.link;
}

} // namespace

PlayerActivity PlaybackSession::activity() const
{
    if (m_cast->isChosen()) {
        if (!m_cast->isActive())
            return PlayerActivity::Stopped;
        return m_cast->state() == CastTarget::State::Playing ? PlayerActivity::Playing : PlayerActivity::Starting;
    }
    switch (engineOfLastPlay().state()) {
    case MediaEngine::State::Connecting:
    case MediaEngine::State::Buffering:
        return PlayerActivity::Starting;
    case MediaEngine::State::Playing:
        return PlayerActivity::Playing;
    case MediaEngine::State::Reconnecting:
        return PlayerActivity::Reconnecting;
    case MediaEngine::State::Stopped:
    case MediaEngine::State::Failed:
        break;
    }
    return PlayerActivity::Stopped;
}

// What is heard, while something plays; otherwise what Play would start. A link played from
// outside is named by itself, until its stream gives the station's own name.
NowPlaying PlaybackSession::nowPlaying() const
{
    if (isPlaying()) {
        const QString sentName = m_playing.name == m_playing.link ? engineOfLastPlay().streamStationName() : QString();
        const QString streamTitle = m_cast->isChosen() ? m_cast->streamTitle() : engineOfLastPlay().streamTitle();
        return {sentName.isEmpty() ? DisplayText(m_playing.name) : sentName,
                streamTitle.isEmpty() ? programmeOnAir() : streamTitle, stationKey(m_playing), m_playingArt};
    }
    return {DisplayText(m_current.name), {}, stationKey(m_current)};
}

// Play starts the station over; asked while that very station plays, it leaves it playing.
void PlaybackSession::playStation()
{
    if (isPlaying() && m_playing.name == m_current.name && m_playing.link == m_current.link)
        return;
    play();
}

void PlaybackSession::nextStation()
{
    moveFromMediaKey(&PlaybackSession::selectNext);
}

void PlaybackSession::previousStation()
{
    moveFromMediaKey(&PlaybackSession::selectPrevious);
}

void PlaybackSession::moveFromMediaKey(void (PlaybackSession::*select)())
{
    const bool wasHeard = activity() != PlayerActivity::Stopped;
    const QByteArray before = stationKey(m_current);
    (this->*select)();
    if (wasHeard && stationKey(m_current) != before)
        play();
}

void PlaybackSession::setPlayingArt(const QString &file)
{
    if (file == m_playingArt)
        return;
    m_playingArt = file;
    emit playingArtChanged();
}
