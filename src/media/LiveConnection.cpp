#include "LiveConnection.h"

#include "CurlSetup.h"
#include "IcyReader.h"
#include "LiveStreamTap.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// About ten seconds of a 320 kbit/s stream: libmpv reads far ahead of this anyway, so the
// bound only matters when it stops reading.
constexpr qsizetype MaxBuffered = 512 * 1024;
constexpr long ConnectTimeoutSeconds = 10;
constexpr int PollMs = 100;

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

struct CurlList {
    curl_slist *list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void append(const char *line) { list = curl_slist_append(list, line); }
};

} // namespace

// One request and its response, on the worker thread.
struct LiveConnection::Transfer {
    LiveConnection *connection = nullptr;
    bool first = false;
    StreamResponse response;
    std::optional<IcyReader> icy;
    bool answered = false;  // the response is a live stream
    bool handedOver = false;
    bool soundCame = false;
    bool madeAhead = false;  // the connection waited for its play before the request
    QElapsedTimer soundSince;
    Clock::time_point lastByte = Clock::now();

    void noteByte() { lastByte = Clock::now(); }

    // libcurl calls it once connected, TLS done, before the request: a warm connection waits
    // here for its play.
    static int beforeRequest(void *self, char *, char *, int, int)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        transfer.madeAhead = !transfer.connection->isReleased();
        if (!transfer.connection->waitUntilReleased())
            return CURL_PREREQFUNC_ABORT;
        transfer.noteByte();
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        transfer.noteByte();
        const size_t length = size * count;
        return transfer.takeHeaderLine(QByteArrayView(data, qsizetype(length))) ? length : 0;
    }

    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        transfer.noteByte();
        const size_t length = size * count;
        return transfer.takeBody(QByteArrayView(data, qsizetype(length))) ? length : 0;
    }

    bool takeHeaderLine(QByteArrayView line)
    {
        if (connection->isCancelled())
            return false;
        switch (response.addLine(line)) {
        case StreamResponse::Kind::Pending:
            return true;
        case StreamResponse::Kind::Live:
            answered = true;
            icy.emplace(response.metaInterval());
            if (first)
                connection->answer(response);
            return true;
        case StreamResponse::Kind::HandOver:
            handedOver = first;
            if (first) {
                std::lock_guard lock(connection->m_mutex);
                connection->m_response = response;
            }
            return false;
        case StreamResponse::Kind::Refused:
            return false;
        }
        return false;
    }

    bool takeBody(QByteArrayView bytes)
    {
        if (!answered || connection->isCancelled())
            return false;
        icy->read(bytes, [this](QByteArrayView sound) { takeSound(sound); },
                  [this](const QByteArray &block) {
                      if (const std::optional<QByteArray> title = IcyReader::streamTitle(block))
                          connection->deliverTitle(*title);
                  });
        return !connection->isCancelled();
    }

    void takeSound(QByteArrayView sound)
    {
        if (!soundCame) {
            soundCame = true;
            soundSince.start();
            if (!first)
                connection->tell({.kind = Event::Kind::Resumed});
        }
        connection->deliverSound(sound.toByteArray());
        noteByte();
    }
};

bool LiveConnection::opens(const QByteArray &link)
{
    return startsWith(link, "http://") || startsWith(link, "https://") || startsWith(link, "icy://")
        || startsWith(link, "icyx://");
}

LiveConnection::LiveConnection(const QByteArray &link, const RequestHeaders &headers,
                               std::shared_ptr<LiveStreamTap> tap, EventSink sink)
    : m_id(nextId++)
    , m_link(link)
    , m_url(requestUrl(link))
    , m_headers(headers)
    , m_sink(std::move(sink))
    , m_tap(std::move(tap))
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

void LiveConnection::release(std::shared_ptr<LiveStreamTap> tap, EventSink sink)
{
    {
        std::lock_guard sinkLock(m_sinkMutex);
        m_sink = std::move(sink);
    }
    std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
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

// Runs one request to its end; returns why it ended, or nothing when the server ended a live
// response itself.
QString LiveConnection::transfer(Transfer &result)
{
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        return QStringLiteral("Cannot open a connection");
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CurlList headers;
    headers.append("Icy-MetaData: 1");
    CurlList icyStatus;
    icyStatus.append("ICY 200 OK");
    CurlSetup::configure(easy, m_url);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(easy, CURLOPT_HTTP200ALIASES, icyStatus.list);
    curl_easy_setopt(easy, CURLOPT_USERAGENT,
                     m_headers.userAgent.isEmpty() ? "Quillo Vela" : m_headers.userAgent.constData());
    if (!m_headers.referrer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, m_headers.referrer.constData());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    // A dropped stream is asked for again on a new connection, never on one the server may
    // have half closed.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::beforeRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &result);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(m_mutex);
        m_multi = multi;
    }

    std::optional<CURLcode> done;
    bool stalled = false;
    while (!done && !isCancelled()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                done = message->data.result;
        }
        if (done)
            break;
        if (Clock::now() - result.lastByte >= std::chrono::milliseconds(StallMs)) {
            stalled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, PollMs, nullptr);
    }
    long osError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    {
        std::lock_guard lock(m_mutex);
        m_multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    if (stalled)
        return QStringLiteral("The station sent nothing for %1 s").arg(StallMs / 1000);
    if (result.response.kind() == StreamResponse::Kind::Refused)
        return result.response.refusal();
    if (done == CURLE_OK) {
        if (result.answered)
            return {};
        return result.response.status() != 0 ? result.response.refusal() : QStringLiteral("The station sent no stream");
    }
    if (result.handedOver || !result.answered) {
        if (result.response.kind() == StreamResponse::Kind::HandOver)
            return QStringLiteral("The station sent no stream");
    }
    QString text = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(done.value_or(CURLE_OK)));
    const QString system = osError != 0 ? QString::fromLocal8Bit(std::strerror(int(osError))) : QString();
    if (!system.isEmpty() && !text.contains(system))
        text += QStringLiteral(" (") + system + QLatin1Char(')');
    return text;
}

void LiveConnection::answer(const StreamResponse &response)
{
    {
        std::lock_guard lock(m_mutex);
        m_response = response;
    }
    tap();
    m_tapOpened = true;
    if (LiveStreamTap *current = tap())
        current->streamOpened(response.contentType(), response.station().name);
    tell({.kind = Event::Kind::Answered});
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
        m_changed.wait(lock, [this] { return m_cancelled || m_buffer.size() - m_bufferStart < MaxBuffered; });
        if (m_cancelled)
            return;
        m_buffer.append(sound);
        m_changed.notify_all();
    }
    if (LiveStreamTap *current = tap())
        current->soundReceived(sound);
}

void LiveConnection::deliverTitle(const QByteArray &title)
{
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
    m_changed.notify_all();
}
