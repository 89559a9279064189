// The engine's side of the player's own connection to a live stream (LiveConnection).
#include "MpvEngine.h"

#include "EngineError.h"
#include "IcyReader.h"
#include "KeptStream.h"
#include "LiveStreamProtocol.h"
#include "MpvLibrary.h"

// The connection starts now; the core loads the stream once the station has answered.
void MpvEngine::openLive(const QByteArray &link)
{
    forgetLoad();
    m_playedLink = link;
    m_station = {};
    m_icyTitle.clear();
    updateStreamTitle();
    LiveConnection::EventSink sink = liveSink();
    m_kept = makeKeptStream();
    // What is kept goes to the recorder as it is heard, not as it comes.
    const std::shared_ptr<LiveStreamTap> tap = m_kept ? nullptr : m_tap;
    if (m_kept)
        m_kept->setTap(m_tap);
    m_live = m_warm.take(link, m_requestHeaders);
    if (m_live)
        m_live->release(tap, std::move(sink), m_kept);
    else
        m_live = std::make_shared<LiveConnection>(link, m_requestHeaders, tap, std::move(sink), m_kept);
    m_status.connecting();
}

LiveConnection::EventSink MpvEngine::liveSink()
{
    return [this](const LiveConnection::Event &event) {
        QMetaObject::invokeMethod(this, [this, event] { handleLiveEvent(event); }, Qt::QueuedConnection);
    };
}

// The station came back in another format: the core opens its stream anew, in the file's
// place, on a connection of its own.
void MpvEngine::reopenLive()
{
    m_reconnect.reset();
    m_reconnecting = false;
    dropLive();
    openLive(QByteArray(m_playedLink));
}

void MpvEngine::dropLive()
{
    if (m_live)
        m_live->cancel();
    m_live.reset();
    dropKept();
    m_liveEndReason.clear();
    restoreResumeWait();
}

// What libmpv still reads of it ends with libmpv's reading; the file with the last reading.
void MpvEngine::dropKept()
{
    if (m_kept)
        m_kept->close();
    m_kept.reset();
    m_keptReading.reset();
}

void MpvEngine::setLiveStreamTap(std::shared_ptr<LiveStreamTap> tap)
{
    m_tap = std::move(tap);
    if (m_kept)
        m_kept->setTap(m_tap);
    else if (m_live)
        m_live->setTap(m_tap);
}

// The first reading of what is kept starts at its oldest moment: the first sound, or the
// ready station's ring.
QByteArray MpvEngine::liveLink()
{
    if (!m_kept)
        return LiveStreamProtocol::linkFor(m_live);
    const TimeshiftStore::Moment first = m_kept->store().oldest();
    m_keptStartMs = first.timeMs;
    return keptLink(first.position);
}

// The engine holds the reading until the next one: the protocol only knows it until the core
// opens it.
QByteArray MpvEngine::keptLink(qint64 position)
{
    m_keptReading = m_kept->readFrom(position);
    return LiveStreamProtocol::linkFor(m_keptReading);
}

bool MpvEngine::playsOwnConnection() const
{
    return m_live && m_load.ownConnection;
}

// Runs on the GUI thread, for the connection that told it; what a connection let go of
// tells is dropped.
void MpvEngine::handleLiveEvent(const LiveConnection::Event &event)
{
    if (!m_live || event.connection != m_live->id())
        return;
    const PlaybackStatus before = m_status;
    using Kind = LiveConnection::Event::Kind;
    try {
        switch (event.kind) {
        case Kind::Answered: {
            const StreamResponse response = m_live->response();
            m_station = response.station();
            m_liveEnds = LiveEndPolicy(response.declaresLive());
            load(liveLink(), true, m_live->demuxer());
            break;
        }
        case Kind::HandedOver:
            m_live.reset();
            dropKept();
            load(m_playedLink);
            break;
        case Kind::Failed:
            m_live.reset();
            dropKept();
            m_status.failed(event.reason);
            publishStatus(before);
            emit playbackFailed();
            return;
        case Kind::Title:
            // A title kept shows once its moment is heard.
            if (!m_kept) {
                m_icyTitle = IcyReader::titleText(event.title);
                updateStreamTitle();
            }
            break;
        case Kind::Resumed:
            m_liveResumed = true;
            shortenResumeWait();
            finishLiveReconnect();
            break;
        case Kind::Interrupted:
            handleLiveInterruption(event);
            break;
        case Kind::FormatChanged:
            reopenLive();
            break;
        }
    } catch (const EngineError &error) {
        dropLive();
        m_status.failed(QString::fromUtf8(error.what()));
    }
    publishStatus(before);
}

// The stream came back in the same file once the core plays the new sound: until its cache
// has enough of it the listener hears nothing yet, and the connection is still being got back.
void MpvEngine::finishLiveReconnect()
{
    if (!m_liveResumed || m_pausedForCache)
        return;
    m_reconnecting = false;
    m_liveResumed = false;
    restoreResumeWait();
    m_playingSince.start();
    m_status.playing();
}

// After its cache ran dry the core waits for a second of sound in it before it plays again:
// from a station that sends at its own pace, that is a second more of silence after every
// drop. Once the station sends again the core plays what comes at once, as at the start of a
// stream; the usual wait holds again as soon as it plays, so that a network that falters in
// the middle of a stream is still ridden out with a second in hand.
void MpvEngine::shortenResumeWait()
{
    if (!m_pausedForCache || !m_usualResumeWait.isEmpty())
        return;
    const QByteArray usual = propertyText(ResumeWaitProperty);
    if (usual.isEmpty())
        return;
    if (m_core->api().mpv_set_property_string(m_core->handle(), ResumeWaitProperty, ResumeWaitAfterDrop) >= 0)
        m_usualResumeWait = usual;
}

void MpvEngine::restoreResumeWait()
{
    if (m_usualResumeWait.isEmpty() || !m_core)
        return;
    m_core->api().mpv_set_property_string(m_core->handle(), ResumeWaitProperty, m_usualResumeWait.constData());
    m_usualResumeWait.clear();
}

// A stream that the station ended for good ends with what the core has of it; anything else
// is asked for again, whether or not the core has started to play it.
void MpvEngine::handleLiveInterruption(const LiveConnection::Event &event)
{
    if (m_liveEnds.afterInterruption(event.clean, event.soundMs) == LiveEndPolicy::Decision::End) {
        m_liveEndedClean = event.clean;
        m_liveEndReason = event.clean ? tr("The station ended its stream.") : event.reason;
        m_live->finish();
        return;
    }
    m_liveResumed = false;
    waitToReconnect();
}

// The end of a file read from the player's own connection: the connection let it end, or the
// core could not play what came.
void MpvEngine::endOwnLoad(const mpv_event_end_file &end)
{
    const QString reason = m_liveEndReason;
    const bool clean = m_liveEndedClean;
    dropLive();
    const PlaybackStatus before = m_status;
    if (!reason.isEmpty() && clean) {
        m_status.ended(reason);
    } else if (!reason.isEmpty()) {
        m_status.failed(reason);
        publishStatus(before);
        emit playbackFailed();
        return;
    } else if (end.reason == MPV_END_FILE_REASON_ERROR) {
        m_load.failurePending = true;
        m_load.failureCode = end.error;
        return;
    } else {
        m_status.stopped();
    }
    publishStatus(before);
}

QString MpvEngine::streamStationName() const
{
    return IcyReader::titleText(m_station.name).trimmed();
}
