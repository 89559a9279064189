#include "LiveConnection.h"

#include "AudioFrames.h"
#include "CurlSetup.h"
#include "KeptStream.h"
#include "LiveStreamTap.h"
#include "LiveTransfer.h"

#include <QElapsedTimer>

#include <atomic>
#include <cstring>

namespace {

// About ten seconds of a 320 kbit/s stream: libmpv reads far ahead of this anyway, so the
// bound only matters when it stops reading.
constexpr qsizetype MaxBuffered = 512 * 1024;

std::atomic<quint64> nextId{1};

bool startsWith(const QByteArray &link, const char *prefix)
{
    return link.startsWith(prefix) || link.toLower().startsWith(prefix);
}

// icy and icyx are the schemes by which some directories mark Shoutcast streams; they are
// http and https to libcurl.
QByteArray requestUrl(const QByteArray &link)
{
    if (startsWith(link, "icyx://"))
        return "https://" + link.sliced(7);
    if (startsWith(link, "icy://"))
        return "http://" + link.sliced(6);
    return link;
}

} // namespace

bool LiveConnection::opens(const QByteArray &link)
{
    return startsWith(link, "http://") || startsWith(link, "https://") || startsWith(link, "icy://")
        || startsWith(link, "icyx://");
}

LiveConnection::LiveConnection(const QByteArray &link, const RequestHeaders &headers,
                               std::shared_ptr<LiveStreamTap> tap, EventSink sink, std::shared_ptr<KeptStream> keeper)
    : m_id(nextId++)
    , m_link(link)
    , m_url(requestUrl(link))
    , m_headers(headers)
    , m_sink(std::move(sink))
    , m_tap(std::move(tap))
    , m_keeper(std::move(keeper))
{
    CurlSetup::initialiseLibrary();
    m_worker = std::thread([this] { run(); });
}

LiveConnection::LiveConnection(const QByteArray &link, const RequestHeaders &headers)
    : m_id(nextId++)
    , m_link(link)
    , m_url(requestUrl(link))
    , m_headers(headers)
    , m_released(false)
{
    CurlSetup::initialiseLibrary();
    m_worker = std::thread([this] { run(); });
}

LiveConnection::~LiveConnection()
{
    cancel();
    m_worker.join();
}

StreamResponse LiveConnection::response() const
{
    std::lock_guard lock(m_mutex);
    return m_response;
}

QByteArray LiveConnection::demuxer() const
{
    std::lock_guard lock(m_mutex);
    return m_demuxer;
}

void LiveConnection::release(std::shared_ptr<LiveStreamTap> tap, EventSink sink, std::shared_ptr<KeptStream> keeper)
{
    {
        std::lock_guard sinkLock(m_sinkMutex);
        m_sink = std::move(sink);
    }
    std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
    m_keeper = std::move(keeper);
    m_released = true;
    m_changed.notify_all();
}

bool LiveConnection::waitUntilReleased()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_cancelled || m_released; });
    return !m_cancelled;
}

bool LiveConnection::isReleased() const
{
    std::lock_guard lock(m_mutex);
    return m_released;
}

void LiveConnection::retry()
{
    std::lock_guard lock(m_mutex);
    m_command = Command::Retry;
    m_changed.notify_all();
}

void LiveConnection::finish()
{
    std::lock_guard lock(m_mutex);
    m_command = Command::Finish;
    m_changed.notify_all();
}

void LiveConnection::cancel()
{
    {
        std::lock_guard sinkLock(m_sinkMutex);
        m_sink = nullptr;
    }
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_changed.notify_all();
    wakeUp();
}

void LiveConnection::setTap(std::shared_ptr<LiveStreamTap> tap)
{
    std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
}

void LiveConnection::keepOnlyNewest(qint64 maxAgeMs, qsizetype maxBytes)
{
    std::lock_guard lock(m_mutex);
    QElapsedTimer clock;
    clock.start();
    m_ring.emplace(maxAgeMs, maxBytes, [clock] { return clock.elapsed(); });
}

// libmpv is told the format only where the content type and the frames agreed: only then is
// the kind of frames to start at known. The ring goes to the keeper here, under the lock that
// every later sound takes on its way there, so that nothing comes before it.
void LiveConnection::adopt(std::shared_ptr<LiveStreamTap> tap, EventSink sink, std::shared_ptr<KeptStream> keeper)
{
    {
        std::lock_guard sinkLock(m_sinkMutex);
        m_sink = std::move(sink);
    }
    std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
    m_keeper = std::move(keeper);
    if (!m_ring)
        return;
    const AudioFrames::Kind kind =
        m_demuxer.isEmpty() ? AudioFrames::Kind::Unknown : AudioFrames::kindOfContentType(m_response.contentType());
    const QByteArray ring = m_ring->fromFrameStart(kind);
    if (m_keeper) {
        m_keeper->begin(m_response.contentType(), m_response.station().name);
        m_keeper->append(ring);
    } else {
        m_buffer = ring;
    }
    m_bufferStart = 0;
    m_ring.reset();
    m_pace.reset();
    m_changed.notify_all();
    wakeUp();
}

bool LiveConnection::isCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

// With the mutex held: a transfer waiting in libcurl looks at its state again.
void LiveConnection::wakeUp()
{
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM *>(m_multi));
}

void LiveConnection::tell(Event event)
{
    event.connection = m_id;
    std::lock_guard lock(m_sinkMutex);
    if (m_sink)
        m_sink(event);
}

qint64 LiveConnection::read(char *buffer, qint64 size)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_cancelled || m_ended || m_buffer.size() > m_bufferStart; });
    if (m_cancelled)
        return -1;
    const qint64 available = m_buffer.size() - m_bufferStart;
    if (available == 0)
        return 0;
    const qint64 taken = qMin(size, available);
    std::memcpy(buffer, m_buffer.constData() + m_bufferStart, size_t(taken));
    m_bufferStart += qsizetype(taken);
    if (m_bufferStart == m_buffer.size()) {
        m_buffer.clear();
        m_bufferStart = 0;
    }
    m_changed.notify_all();
    return taken;
}

void LiveConnection::run()
{
    bool first = true;
    for (;;) {
        Transfer result;
        result.connection = this;
        result.first = first;
        const QString reason = transfer(result);
        if (isCancelled())
            break;
        // No request left: the warm connection failed before its play, which asks afresh.
        if (!isReleased()) {
            if (!waitUntilReleased())
                break;
            continue;
        }
        // A server may close a connection that waits for a request: the play then asks again
        // on a new one, once.
        if (first && result.madeAhead && result.response.status() == 0)
            continue;
        if (first && result.handedOver) {
            tell({.kind = Event::Kind::HandedOver});
            break;
        }
        if (first && !result.answered) {
            tell({.kind = Event::Kind::Failed, .reason = reason});
            break;
        }
        if (m_answerHeld)
            tellAnswered({});
        if (result.formatChanged) {
            tell({.kind = Event::Kind::FormatChanged});
            break;
        }
        first = false;
        notifyTap([](LiveStreamTap &tap) { tap.streamInterrupted(); });
        tell({.kind = Event::Kind::Interrupted,
              .reason = reason,
              .clean = reason.isEmpty(),
              .soundCame = result.soundCame,
              .soundMs = result.soundCame ? result.soundSince.elapsed() : 0});
        Command command = Command::None;
        if (!waitForCommand(command) || command == Command::Finish)
            break;
    }
    closeStream();
}

void LiveConnection::answer(const StreamResponse &response)
{
    {
        std::lock_guard lock(m_mutex);
        m_response = response;
        if (m_keeper)
            m_keeper->begin(response.contentType(), response.station().name);
    }
    tap();
    m_tapOpened = true;
    if (LiveStreamTap *current = tap())
        current->streamOpened(response.contentType(), response.station().name);
    m_answerHeld = true;
}

// libmpv otherwise finds the format by reading ahead until it is sure (four whole MP3 frames),
// which a station sending at its own pace makes a wait of a tenth of a second; where the
// content type and the frames agree, libmpv is told the format and reads no more than it plays.
void LiveConnection::noteFirstSound(const QByteArray &sound)
{
    m_firstSound.append(sound.first(qMin(sound.size(), AudioFrames::AgreementBytes)));
    if (const std::optional<QByteArray> demuxer = AudioFrames::agreedDemuxer(response().contentType(), m_firstSound))
        tellAnswered(*demuxer);
}

void LiveConnection::tellAnswered(const QByteArray &demuxer)
{
    m_answerHeld = false;
    m_firstSound.clear();
    {
        std::lock_guard lock(m_mutex);
        m_demuxer = demuxer;
    }
    tell({.kind = Event::Kind::Answered});
}

// libmpv goes on reading a stream that comes back after a drop as the same file, which its
// demuxer cannot do once the codec differs: an MP3 demuxer fed AAC plays noise or nothing. A
// stream whose first response named no type is taken to keep its format.
bool LiveConnection::changesFormat(const StreamResponse &response) const
{
    std::lock_guard lock(m_mutex);
    const QByteArray &before = m_response.contentType();
    return !before.isEmpty() && !response.contentType().isEmpty() && response.contentType() != before;
}

bool LiveConnection::waitForCommand(Command &command)
{
    std::unique_lock lock(m_mutex);
    m_command = Command::None;
    m_changed.wait(lock, [this] { return m_cancelled || m_command != Command::None; });
    command = m_command;
    return !m_cancelled;
}

void LiveConnection::deliverSound(const QByteArray &sound)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] {
            return m_cancelled || m_ring || m_keeper || m_buffer.size() - m_bufferStart < MaxBuffered;
        });
        if (m_cancelled)
            return;
        if (m_ring) {
            if (!m_pace)
                startPace();
            m_pace->received(sound);
            m_ring->append(sound);
        } else if (m_keeper) {
            m_keeper->append(sound);
        } else {
            m_buffer.append(sound);
        }
        m_changed.notify_all();
    }
    if (m_answerHeld)
        noteFirstSound(sound);
    if (LiveStreamTap *current = tap())
        current->soundReceived(sound);
}

// With the mutex held, at the ring's first sound, when the response's type is known: the
// ring's time of sound comes at once, then the rest as it plays.
void LiveConnection::startPace()
{
    QElapsedTimer clock;
    clock.start();
    m_pace.emplace(AudioFrames::kindOfContentType(m_response.contentType()), m_ring->maxAgeMs(),
                   m_ring->maxBytes() * 1000 / qMax<qint64>(1, m_ring->maxAgeMs()), [clock] { return clock.elapsed(); });
}

// On the worker thread: how long the station kept ready waits before it reads more.
qint64 LiveConnection::readAheadWaitMs() const
{
    std::lock_guard lock(m_mutex);
    return m_pace ? m_pace->waitMs() : 0;
}

void LiveConnection::deliverTitle(const QByteArray &title)
{
    if (const std::shared_ptr<KeptStream> keeper = this->keeper())
        keeper->addTitle(title);
    if (LiveStreamTap *current = tap())
        current->titleReceived(title);
    tell({.kind = Event::Kind::Title, .title = title});
}

// On the worker thread: the tap to tell, after a newly set one has been told of the open
// stream and the one before of its end.
LiveStreamTap *LiveConnection::tap()
{
    std::shared_ptr<LiveStreamTap> wanted;
    {
        std::lock_guard lock(m_mutex);
        wanted = m_tap;
    }
    if (wanted != m_tapInformed) {
        if (m_tapInformed && m_tapOpened)
            m_tapInformed->streamClosed();
        m_tapInformed = std::move(wanted);
        if (m_tapInformed && m_tapOpened) {
            const StreamResponse opened = response();
            m_tapInformed->streamOpened(opened.contentType(), opened.station().name);
        }
    }
    return m_tapInformed.get();
}

void LiveConnection::notifyTap(const std::function<void(LiveStreamTap &)> &call)
{
    if (!m_tapOpened)
        return;
    if (LiveStreamTap *current = tap())
        call(*current);
}

void LiveConnection::closeStream()
{
    notifyTap([](LiveStreamTap &tap) { tap.streamClosed(); });
    std::lock_guard lock(m_mutex);
    m_ended = true;
    if (m_keeper)
        m_keeper->finish();
    m_changed.notify_all();
}

std::shared_ptr<KeptStream> LiveConnection::keeper() const
{
    std::lock_guard lock(m_mutex);
    return m_keeper;
}
