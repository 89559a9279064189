#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

// An https proxy on 127.0.0.1 that is at the same time the https server behind it: a
// client's "CONNECT host:443" is answered at once, the TLS handshake that follows is taken
// with the given certificate, and the requests inside it are passed on in plain text to a
// LoopbackHttpServer on the given port, which answers them as it answers plain ones. So
// a test reaches "https://catalogue.example" with https_proxy set to proxyUrl(), and no
// name is ever resolved.
class LoopbackTlsProxy
{
public:
    LoopbackTlsProxy(quint16 backendPort, const QString &certificateFile, const QString &keyFile);
    ~LoopbackTlsProxy();
    LoopbackTlsProxy(const LoopbackTlsProxy &) = delete;
    LoopbackTlsProxy &operator=(const LoopbackTlsProxy &) = delete;

    QByteArray proxyUrl() const;  // "http://127.0.0.1:<port>"
    // The targets of the CONNECT requests, as sent ("catalogue.example:443").
    QList<QByteArray> tunnels() const;
    // How many TLS handshakes inside the tunnels have completed.
    int handshakes() const { return m_handshakes.load(); }

private:
    void acceptLoop();
    void serve(int client);
    bool readConnectRequest(int client);

    quint16 m_backendPort;
    SSL_CTX *m_context = nullptr;
    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_handshakes{0};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_tunnels;
    std::vector<std::thread> m_connectionThreads;
};
