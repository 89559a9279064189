/*
 * Wraps the media engine under the player window's RealPlayer-style operation names, and for a
 * link taken as a downloadable .ram playlist fetches the playlist's text before anything plays.
 * SetSource records the link (only stopping the engine for a playlist), DoPlay starts the fetch,
 * the fetched text is decoded into m_links and the first link is played, and each engine failure
 * moves on to the next untried link. While a fetch runs or after it fails, m_playlistStatus stands
 * in for the engine's status text, and each change of it emits OnStatsInfoChange. DoStop or a new
 * SetSource cancels the fetch and drops the untried links.
 */
#include "TRealAudio.h"

#include "EngineError.h"
#include "MediaEngine.h"
#include "RamPlaylist.h"

TRealAudio::TRealAudio(MediaEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    connect(&m_engine, &MediaEngine::statusChanged, this, &TRealAudio::OnStateChange);
    connect(&m_engine, &MediaEngine::playbackFailed, this, &TRealAudio::onEngineFailed);
    connect(&m_download, &PlaylistFetch::fetched, this, &TRealAudio::onPlaylistText);
    connect(&m_download, &PlaylistFetch::failed, this, &TRealAudio::onPlaylistFailed);
    // An answer too large to be a playlist is taken as the stream itself, so the link the listener
    // gave goes straight to the engine.
    connect(&m_download, &PlaylistFetch::tooLarge, this, [this] { playLink(m_source); });
}

void TRealAudio::SetSource(const QByteArray &link)
{
    // A fetch still running for the previous source would otherwise deliver its links after the
    // switch.
    m_download.cancel();
    m_links.clear();
    m_source = link;
    setPlaylistStatus({});
    // The clip that plays goes at once, not when the playlist has come: it may never come,
    // or hold no link.
    if (isDownloadableRamPlaylist(link))
        m_engine.stop();
    else
        m_engine.setSource(link);
}

void TRealAudio::DoPlay()
{
    // A plain link is already in the engine from SetSource, so playing it needs no fetch.
    if (!isDownloadableRamPlaylist(m_source)) {
        m_engine.play();
        return;
    }
    // Each play fetches the playlist afresh, so links left untried by an earlier attempt are
    // dropped first.
    m_links.clear();
    m_download.start(m_source, MaxPlaylistBytes, m_playlistDeadline);
    setPlaylistStatus(tr("Connecting..."));
}

void TRealAudio::DoStop()
{
    m_download.cancel();
    m_links.clear();
    setPlaylistStatus({});
    m_engine.stop();
}

void TRealAudio::Show()
{
    m_engine.setShown(true);
}

void TRealAudio::Hide()
{
    m_engine.setShown(false);
}

void TRealAudio::SetVolume(int percent)
{
    m_engine.setVolume(percent);
}

void TRealAudio::SetMute(bool muted)
{
    m_engine.setMute(muted);
}

void TRealAudio::SetOwnSize(bool ownSize)
{
    // Own size means no fit; called together with SetScaleToFit, the last of the two calls
    // decides.
    m_engine.setFit(!ownSize);
}

void TRealAudio::SetScaleToFit(bool scale)
{
    m_engine.setFit(scale);
}

void TRealAudio::SetFullScreen()
{
    m_engine.setFullScreen(true);
}

bool TRealAudio::GetFullScreen() const
{
    return m_engine.isFullScreen();
}

void TRealAudio::SetOriginalSize()
{
    m_engine.setFullScreen(false);
}

void TRealAudio::SetSeekBar(bool on)
{
    setFlagOption("osd-bar", on);
}

void TRealAudio::SetCoverArt(bool on)
{
    m_engine.setOption("audio-display", on ? "attachment" : "no");
}

void TRealAudio::SetKeepAspect(bool on)
{
    setFlagOption("keepaspect", on);
}

void TRealAudio::SetLoop(bool on)
{
    m_engine.setOption("loop-file", on ? "inf" : "no");
}

QString TRealAudio::GetStatusText() const
{
    // An empty playlist status means no fetch is running and none failed, so the engine speaks for
    // itself.
    return m_playlistStatus.isEmpty() ? m_engine.statusText() : m_playlistStatus;
}

void TRealAudio::setFlagOption(const char *name, bool on)
{
    m_engine.setOption(name, on ? "yes" : "no");
}

void TRealAudio::onPlaylistText(const QByteArray &text)
{
    m_links = decodeRamPlaylist(text);
    // With no link to play, the engine stays stopped as SetSource left it and the status says why.
    if (m_links.isEmpty()) {
        setPlaylistStatus(tr("The playlist holds no stream link"));
        return;
    }
    playNextLink();
}

void TRealAudio::onPlaylistFailed(PlaylistFetch::Failure, const QString &reason)
{
    setPlaylistStatus(tr("Cannot read the playlist: ") + reason);
}

void TRealAudio::onEngineFailed()
{
    // A failure while no playlist links remain is left to the engine's own status; once every link
    // was tried, nothing more is attempted.
    if (!m_links.isEmpty())
        playNextLink();
}

void TRealAudio::playNextLink()
{
    // takeFirst removes the link, so each one is tried at most once; callers call this only when
    // m_links is not empty.
    playLink(m_links.takeFirst());
}

// Runs from network and engine events, where no caller is left to catch an engine error:
// the error becomes the status instead.
void TRealAudio::playLink(const QByteArray &link)
{
    setPlaylistStatus({});
    try {
        m_engine.setSource(link);
        m_engine.play();
    } catch (const EngineError &error) {
        // Clearing the rest keeps a later engine failure from trying further links after this
        // error.
        m_links.clear();
        setPlaylistStatus(QString::fromUtf8(error.what()));
    }
}

void TRealAudio::setPlaylistStatus(const QString &text)
{
    // Equal text returns early, so OnStatsInfoChange is emitted only when the shown status really
    // changes.
    if (text == m_playlistStatus)
        return;
    m_playlistStatus = text;
    emit OnStatsInfoChange();
}
