#include "TForm1.h"

#include "DisplayText.h"
#include "MediaEngine.h"
#include "VolumeGauge.h"

namespace {

QByteArray stationKey(const QByteArray &name, const QByteArray &link)
{
    if (name.isEmpty() && link.isEmpty())
        return {};
    return name + '\n' + link;
}

} // namespace

const MediaEngine &TForm1::engineOfLastPlay() const
{
    return useRealPlayer ? *m_realPlayerEngine : *m_mediaPlayerEngine;
}

// The engine of the last play tells: it plays from its start until it is stopped or fails.
bool TForm1::isPlaying() const
{
    return engineOfLastPlay().isPlaying();
}

PlayerActivity TForm1::activity() const
{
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
NowPlaying TForm1::nowPlaying() const
{
    if (isPlaying()) {
        const QString sentName = m_playingName == m_playingLink ? engineOfLastPlay().streamStationName() : QString();
        return {sentName.isEmpty() ? DisplayText(m_playingName) : sentName, engineOfLastPlay().streamTitle(),
                stationKey(m_playingName, m_playingLink)};
    }
    return {DisplayText(m_currentName), {}, stationKey(m_currentName, m_currentLink)};
}

int TForm1::volumePercent() const
{
    return Volume->progress();
}

void TForm1::setVolumePercent(int percent)
{
    Volume->setProgress(percent);
}

// Play starts the station over; asked while that very station plays, it leaves it playing.
void TForm1::playStation()
{
    if (isPlaying() && m_playingName == m_currentName && m_playingLink == m_currentLink)
        return;
    butPlayClick();
}

void TForm1::stopStation()
{
    butStopClick();
}

void TForm1::nextStation()
{
    butNextClick();
}

void TForm1::previousStation()
{
    butPrevClick();
}

void TForm1::bringUpWindows()
{
    c1Click();
}

void TForm1::exitProgram()
{
    Exit1Click();
}
