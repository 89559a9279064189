#pragma once

#include "LiveStreamReading.h"
#include "RealTimePace.h"
#include "SoundRing.h"
#include "StreamResponse.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class KeptStream;
class LiveStreamTap;

// The player's own connection to a live stream, on a worker thread of its own: it asks with
// "Icy-MetaData: 1", takes the metadata out and keeps the sound for libmpv to read (through
// LiveStreamProtocol). The connection starts at once when made.
//
// What happens is told to the engine through a call-back on the worker thread; what to do
// after a drop is the engine's choice: it answers with retry() or finish(). Until then, and
// while a new connection is made, libmpv's reading waits, so the stream goes on in the same
// file of the core when the station sends again.
//
// A connection given a KeptStream puts its sound and titles there instead, all of them as they
// come, whether libmpv reads or not; libmpv then reads what is kept, not the connection.
class LiveConnection : public LiveStreamReading
{
public:
    // No byte for this long, right after the request or in the middle of the stream, is a
    // stall: the connection is given up and counts as dropped. A station kept ready that
    // waits for real time to catch up asks for nothing, and its clock starts when it asks again.
    static constexpr int StallMs = 3000;
    // A response's head, its redirects' heads included, must be complete this long after the
    // request left, and hold no more than this: a server that sends one header line now and
    // then, or header lines without end, is never waited for.
    static constexpr int HeadDeadlineMs = 5000;
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;

    struct Event {
        enum class Kind {
            Answered,       // the first response is a live stream, with its first sound: libmpv may
                        // open it now
            HandedOver,     // the first response is something libmpv's network reads better
            Failed,         // the first request got no live stream; reason says why
            Interrupted,    // the stream (or an attempt to get it back) stopped; see clean
            Resumed,        // sound comes again after a drop
            FormatChanged,  // the stream came back in another format: the connection ended
            Title,          // the stream sent a title
        };
        Kind kind;
        quint64 connection = 0;    // the id of the connection that tells it
        QString reason{};
        QByteArray title{};        // Title: as sent
        bool clean = false;        // Interrupted: the server ended the response itself
        bool soundCame = false;    // Interrupted: the response that stopped had given sound
        qint64 soundMs = 0;        // Interrupted: for how long that response gave sound
    };
    using EventSink = std::function<void(const Event &)>;

    // Whether a link is one the player's connection opens: plain http, https, icy and icyx.
    static bool opens(const QByteArray &link);

    // Sent with every request of the stream when not empty; some stations refuse a player
    // without them.
    struct RequestHeaders {
        QByteArray referrer;
        QByteArray userAgent;
        bool operator==(const RequestHeaders &) const = default;
    };

    LiveConnection(const QByteArray &link, const RequestHeaders &headers, std::shared_ptr<LiveStreamTap> tap,
                   EventSink sink, std::shared_ptr<KeptStream> keeper = {});
    // A warm connection: it resolves the host and connects (TLS included) at once, then waits
    // before its request until release() or cancel(). Nothing is told until released.
    LiveConnection(const QByteArray &link, const RequestHeaders &headers);
    ~LiveConnection() override;
    LiveConnection(const LiveConnection &) = delete;
    LiveConnection &operator=(const LiveConnection &) = delete;

    quint64 id() const { return m_id; }
    const QByteArray &link() const { return m_link; }
    const RequestHeaders &requestHeaders() const { return m_headers; }
    // From the GUI thread, once: a warm connection sends its request now, and tells the sink
    // from now on. A connection that could not be made while warm is tried again at once.
    void release(std::shared_ptr<LiveStreamTap> tap, EventSink sink, std::shared_ptr<KeptStream> keeper = {});
    // The first response, once Answered or HandedOver was told.
    StreamResponse response() const;
    // The demuxer that its content type and first frames agree on, once Answered was told;
    // empty when they did not agree.
    QByteArray demuxer() const;

    // From the GUI thread: what to do after Interrupted.
    void retry();
    void finish();  // the stream ends: libmpv reads what is left, then its end
    // Ends everything at once: the connection closes, libmpv's reading ends, the call-back is
    // called no more. From any thread, without blocking.
    void cancel() override;
    // The tap that gets the stream from now on; the one before is told the stream closed.
    void setTap(std::shared_ptr<LiveStreamTap> tap);

    // A station kept ready: from now on only its newest sound is kept, in a ring, and nothing
    // waits for libmpv to read it. Once the ring holds its time of sound, the stream is read
    // at its own rate (never faster than the ring's bytes in its time), as one that plays.
    // Set before its sound comes.
    void keepOnlyNewest(qint64 maxAgeMs, qsizetype maxBytes);
    // The ready station plays: libmpv reads the ring's sound from a frame start, then the
    // sound that follows on the same response, as fast as it reads (or the keeper keeps them);
    // the tap and the sink are told from now on.
    void adopt(std::shared_ptr<LiveStreamTap> tap, EventSink sink, std::shared_ptr<KeptStream> keeper = {});

    // libmpv's side, on its demuxer thread: up to size bytes of sound; waits for them. 0 at the
    // end of the stream, -1 once cancelled.
    qint64 read(char *buffer, qint64 size) override;

private:
    enum class Command { None, Retry, Finish };
    struct Transfer;

    void run();
    bool waitUntilReleased();
    bool isReleased() const;
    QString transfer(Transfer &result);
    QString inPlainWords(const QString &libraryText, const QString &plain) const;
    void answer(const StreamResponse &response);
    void noteFirstSound(const QByteArray &sound);
    void tellAnswered(const QByteArray &demuxer);
    bool changesFormat(const StreamResponse &response) const;
    void tell(Event event);
    bool isCancelled() const;
    void wakeUp();
    bool waitForCommand(Command &command);
    void deliverSound(const QByteArray &sound);
    void startPace();
    qint64 readAheadWaitMs() const;
    void deliverTitle(const QByteArray &title);
    LiveStreamTap *tap();
    void notifyTap(const std::function<void(LiveStreamTap &)> &call);
    void closeStream();
    std::shared_ptr<KeptStream> keeper() const;

    const quint64 m_id;
    const QByteArray m_link;
    const QByteArray m_url;
    const RequestHeaders m_headers;

    // Held while the call-back runs, so that once cancel() returns it runs no more.
    std::mutex m_sinkMutex;
    EventSink m_sink;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<LiveStreamTap> m_tap;          // as set
    std::shared_ptr<LiveStreamTap> m_tapInformed;  // the one told of the stream (worker thread)
    bool m_tapOpened = false;
    StreamResponse m_response;
    QByteArray m_demuxer;
    // The first response is told once its first sound shows the format (worker thread).
    bool m_answerHeld = false;
    QByteArray m_firstSound;
    std::optional<SoundRing> m_ring;  // while kept ready
    std::optional<RealTimePace> m_pace;  // from the ring's first sound on
    std::shared_ptr<KeptStream> m_keeper;
    QByteArray m_buffer;  // sound not yet read by libmpv
    qsizetype m_bufferStart = 0;
    bool m_ended = false;
    bool m_cancelled = false;
    bool m_released = true;  // the request may leave
    Command m_command = Command::None;
    void *m_multi = nullptr;  // libcurl's multi handle while a transfer runs, for waking it up

    std::thread m_worker;
};
