// The station kept ready beside the one playing, for a switch heard at once.
#include "MpvEngine.h"

#include "IcyReader.h"
#include "KeptStream.h"
#include "LiveStreamProtocol.h"

namespace {

// The newest three seconds, and no more than three seconds of a 512 kbit/s stream: a burst
// that a server sends at once stays within the bytes.
constexpr qint64 ReadyRingMs = 3000;
constexpr qsizetype ReadyRingBytes = 192 * 1024;

} // namespace

// Only a live stream on the player's own connection is kept ready: anything else is found out
// when it answers, and let go of then.
void MpvEngine::keepReady(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent)
{
    const LiveConnection::RequestHeaders headers = sendableHeaders(referrer, userAgent);
    if (m_ready && m_ready->link() == link && m_ready->requestHeaders() == headers)
        return;
    dropReady();
    if (!LiveConnection::opens(link) || link == m_playedLink)
        return;
    LiveConnection::EventSink sink = [this](const LiveConnection::Event &event) {
        QMetaObject::invokeMethod(this, [this, event] { handleReadyEvent(event); }, Qt::QueuedConnection);
    };
    // A connection made ahead as the pointer rested on the station saves its round trips.
    m_ready = m_warm.take(link, headers);
    if (m_ready) {
        m_ready->keepOnlyNewest(ReadyRingMs, ReadyRingBytes);
        m_ready->release(nullptr, std::move(sink));
    } else {
        m_ready = std::make_shared<LiveConnection>(link, headers, nullptr, std::move(sink));
        m_ready->keepOnlyNewest(ReadyRingMs, ReadyRingBytes);
    }
}

void MpvEngine::dropReady()
{
    if (m_ready)
        m_ready->cancel();
    m_ready.reset();
    m_readyAnswered = false;
    m_readyTitle.clear();
    m_readyRawTitle = QByteArray();
}

QByteArray MpvEngine::readyLink() const
{
    return m_ready ? m_ready->link() : QByteArray();
}

// It was never playing: whatever goes wrong with it lets it go without a word. Only MP3 and
// AAC, as their content type and frames agree, are kept: their ring can be cut at a frame
// start, where a stream with a head of its own (Ogg, WAV) or video could not start at all.
void MpvEngine::handleReadyEvent(const LiveConnection::Event &event)
{
    if (!m_ready || event.connection != m_ready->id())
        return;
    using Kind = LiveConnection::Event::Kind;
    switch (event.kind) {
    case Kind::Answered:
        if (m_ready->demuxer().isEmpty())
            dropReady();
        else
            m_readyAnswered = true;
        break;
    case Kind::Title:
        m_readyRawTitle = event.title;
        m_readyTitle = IcyReader::titleText(event.title);
        break;
    default:
        dropReady();
        break;
    }
}

// The ready station plays from its ring at once, on the same connection: no new request, and
// its title is known already.
bool MpvEngine::playsReady()
{
    if (!m_ready || !m_readyAnswered || m_ready->link() != m_source || m_ready->requestHeaders() != m_requestHeaders)
        return false;
    forgetLoad();
    m_live = std::move(m_ready);
    m_readyAnswered = false;
    m_playedLink = m_source;
    const StreamResponse response = m_live->response();
    m_station = response.station();
    m_liveEnds = LiveEndPolicy(response.declaresLive());
    m_icyTitle = m_readyTitle;
    m_readyTitle.clear();
    updateStreamTitle();
    m_kept = makeKeptStream();
    if (m_kept) {
        m_kept->setTap(m_tap);
        if (!m_readyRawTitle.isNull())
            m_kept->addTitle(m_readyRawTitle);
    }
    m_readyRawTitle = QByteArray();
    m_live->adopt(m_kept ? nullptr : m_tap, liveSink(), m_kept);
    load(liveLink(), true, m_live->demuxer());
    return true;
}
