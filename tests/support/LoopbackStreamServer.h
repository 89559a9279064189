#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A live radio station on 127.0.0.1 for the tests of streams that drop. Whatever path is
// asked for, it answers with an endless stream: a head once (a WAV header announcing no end),
// then a body again and again, at the stream's rate from each listener's first byte. It runs
// on threads of its own, so it keeps streaming while the test's GUI thread is busy.
//
// A test gives it the faults of a real station's server. Each holds for the connections that
// begin after it was set, until the faults are cleared; a byte count counts the sound that
// follows the response's status and headers, without metadata blocks.
//
// It can answer as a Shoutcast or Icecast server does (see Icy): with its headers, and to a
// request that asks for them ("Icy-MetaData: 1") with a metadata block after every interval of
// sound, which carries the title set last whenever it changed and is empty otherwise.
class LoopbackStreamServer
{
public:
    struct Faults {
        qint64 closeAfterBytes = -1;  // the server ends each connection after that many bytes
        qint64 stallAfterBytes = -1;  // no more bytes come, but the connection stays open; with
                                      // 0 it accepts the connection and sends nothing at all
        int headLineEveryMs = -1;     // the response's head never ends: after its status line a
                                      // header line comes every that many ms (0: as fast as
                                      // the client takes them)
    };

    struct Icy {
        QByteArray statusLine = "HTTP/1.0 200 OK";  // or "ICY 200 OK"
        QByteArray headers{};                       // "icy-name: ...\r\n" lines
        qint64 metaInterval = 0;                    // 0: no metadata blocks
        // Titles that change at known places of every connection's stream: each title is
        // carried from that count of bytes of sound on, in rising order. Empty: setTitle's.
        std::vector<std::pair<qint64, QByteArray>> titlesFrom{};
    };

    // A rate of bytes a second, or this: as fast as the listener takes them, each byte sent
    // whole, through a small send buffer so that what was sent is near what was read.
    static constexpr int AsFastAsTaken = 0;

    LoopbackStreamServer(QByteArray contentType, QByteArray head, QByteArray body, int bytesPerSecond);
    ~LoopbackStreamServer();
    LoopbackStreamServer(const LoopbackStreamServer &) = delete;
    LoopbackStreamServer &operator=(const LoopbackStreamServer &) = delete;

    QByteArray url() const;  // "http://127.0.0.1:<port>/stream"

    void setFaults(const Faults &faults);
    // For the connections that begin after it.
    void setIcy(const Icy &icy);
    // The title that the next metadata block of every connection carries.
    void setTitle(const QByteArray &title);
    // Every open connection ends, as the server cuts it.
    void cutConnections();
    // The server goes away: every open connection is cut and new ones are refused (it no
    // longer listens) from the return on, for the given time; then it listens again on the
    // same port.
    void refuseConnections(std::chrono::milliseconds time);
    // Ends a refusal, listening again by the return, and clears the faults.
    void clearFaults();

    int requestCount() const;
    // The stream's bytes (head and body, not the metadata) sent so far over every connection:
    // as fast as taken, those the network took; at a rate, those due, which a slow listener
    // may have lost.
    qint64 soundBytesSent() const { return m_soundBytesSent; }
    bool waitForRequests(int count, int timeoutMs) const;
    int openConnections() const;
    // Every connection accepted so far, whether or not a request came on it.
    int acceptedConnections() const;
    bool waitForOpenConnections(int count, int timeoutMs) const;

private:
    using Clock = std::chrono::steady_clock;

    void listen();
    void acceptLoop();
    void serve(int socket, Faults faults, Icy icy, int generation);
    bool readRequest(int socket, int generation, QByteArray &request);
    bool stream(int socket, const Faults &faults, const Icy &icy, int generation);
    void sendEndlessHead(int socket, const Icy &icy, int lineEveryMs, int generation);
    bool sendWhole(int socket, QByteArrayView bytes, int generation);
    QByteArray metadataBlock(const Icy &icy, qint64 sent, QByteArray &titleSent) const;
    static bool send(int socket, const char *data, qsizetype size);
    void holdOpen(int socket, int generation);
    bool isCut(int generation) const;
    static bool clientStays(int socket);
    void changeConnections(int delta);

    const QByteArray m_contentType;
    const QByteArray m_head;
    const QByteArray m_body;
    const int m_bytesPerSecond;

    quint16 m_port = 0;
    int m_listener = -1;  // used by the accept thread only, after the constructor
    std::atomic<bool> m_stopping{false};
    // A refusal cuts the connections of the generations before it.
    std::atomic<int> m_generation{0};
    std::atomic<qint64> m_soundBytesSent{0};
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Faults m_faults;
    Icy m_icy;
    QByteArray m_title;
    Clock::time_point m_refusedUntil;
    bool m_listening = false;
    int m_requests = 0;
    int m_openConnections = 0;
    int m_acceptedConnections = 0;
    std::vector<std::jthread> m_connectionThreads;
};
