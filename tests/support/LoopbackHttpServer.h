#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for tests. It runs on threads of its own, so it keeps
// answering while the test's GUI thread is busy or blocked. Every connection is closed after
// its one response, as an HTTP/1.0 server does.
//
// It also serves as an HTTP proxy for any host: a request whose target is an absolute
// address ("GET http://catalogue.example/data/tv.dat HTTP/1.0") is answered from the path of
// that address, and the host it named is recorded.
class LoopbackHttpServer
{
public:
    enum class Mode {
        Complete,  // status, headers with Content-Length, the whole body
        NoLength,  // status, headers without Content-Length, the whole body, then close
        CutShort,  // announces body + announcedExtra bytes, sends only body, then closes
        Silent,    // reads the request and never answers until the client gives up
        Endless,   // sends body once, then loopBody again and again until the client leaves
        Trickle,   // announces the whole body, then sends it one byte every trickleIntervalMs
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        Mode mode = Mode::Complete;
        qint64 announcedExtra = 0;
        QByteArray loopBody;
        int bytesPerSecond = 0;  // Endless only: 0 sends as fast as the client reads
        QByteArray announcedLength;  // Complete: when set, the Content-Length text sent instead; Endless: sent as it is
        QByteArray location;         // when set, sent as the Location header (with a 3xx status)
        QByteArray extraHeaders;     // header lines sent as they are, after the others, each with its CR LF
        int trickleIntervalMs = 1000;  // Trickle only
    };

    struct Request {
        QByteArray method;
        QByteArray target;  // as sent: a path, or an absolute address through the proxy
        QByteArray host;    // from the absolute address, else from the Host header
        QByteArray path;    // the target's path without host and query
        QByteArray version;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const;  // case-insensitive, empty if absent
    };

    // Another local address than 127.0.0.1 serves the devices of a test network
    // (DeviceNetwork), which cannot reach this computer's loopback.
    explicit LoopbackHttpServer(const char *address = "127.0.0.1");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    quint16 port() const { return m_port; }
    QByteArray url(const QByteArray &path) const;  // "http://<address>:<port>" + path
    QByteArray proxyUrl() const;                   // "http://<address>:<port>"

    // Paths without a reply get a 404 with a short body.
    void setReply(const QByteArray &path, const Reply &reply);

    QList<Request> requests() const;
    QList<Request> requestsFor(const QByteArray &path) const;  // those whose path is this one
    int openConnections() const { return m_openConnections.load(); }
    // Waits until the number of open connections is exactly n, or the time runs out.
    bool waitForOpenConnections(int n, int timeoutMs) const;

private:
    void acceptLoop();
    void serve(int socket);
    bool readRequest(int socket, Request &request);
    void respond(int socket, const Reply &reply);
    void trickle(int socket, const Reply &reply);
    bool sendAll(int socket, const char *data, qsizetype size);
    bool waitWhileConnected(int socket, int milliseconds);
    void connectionClosed();

    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};
    QByteArray m_address;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_openConnections{0};
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_connectionsChanged;
    std::map<QByteArray, Reply> m_replies;
    QList<Request> m_requests;
    std::vector<std::thread> m_connectionThreads;
};
