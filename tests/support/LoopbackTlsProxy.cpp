/*
 * Runs a loopback HTTP CONNECT proxy that also ends the TLS session itself and passes the
 * decrypted bytes to a plain backend port. The constructor loads the certificate and key, opens
 * the listener and starts the accept thread. Each accepted client gets its own thread running
 * serve, which reads the CONNECT request, records its target, connects to the backend, takes the
 * TLS handshake and then relays data both ways. The tunnel list and the thread list share one
 * mutex. The stop flag plus a wake pipe let the destructor end the accept loop and the relay loops
 * before anything is freed.
 */
#include "LoopbackTlsProxy.h"

#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <csignal>
#include <stdexcept>

namespace {

// Poll timeout in the per-connection loops, bounding how long they go without looking at the stop
// flag.
constexpr int PollStepMs = 20;

// sin_port stays zero from value-initialisation, so bind takes a free port chosen by the kernel;
// getsockname then reads that port back into the out parameter.
int listenOnLoopback(quint16 &port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname needs length preset to the buffer size; any failed step throws.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("loopback TLS proxy: cannot listen on 127.0.0.1");
    port = ntohs(address.sin_port);
    return listener;
}

// Returns a connected descriptor or -1; a socket that failed to connect is closed here, so a
// caller only has to close a non-negative result.
int connectToLoopback(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// Loops because send may take only part: sending 100 bytes with a first send of 60 advances data
// by 60 and leaves size 40 for the next call. MSG_NOSIGNAL turns a closed peer into a failed send
// instead of SIGPIPE; an error or zero bytes sent gives false.
bool sendAll(int socket, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

// The context and listener are ready before the accept thread starts, since that thread and serve
// use them.
LoopbackTlsProxy::LoopbackTlsProxy(quint16 backendPort, const QString &certificateFile, const QString &keyFile)
    : m_backendPort(backendPort)
{
    m_context = SSL_CTX_new(TLS_server_method());
    if (!m_context
        || SSL_CTX_use_certificate_file(m_context, QFile::encodeName(certificateFile).constData(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_use_PrivateKey_file(m_context, QFile::encodeName(keyFile).constData(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("loopback TLS proxy: cannot load the certificate");
    m_listener = listenOnLoopback(m_port);
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback TLS proxy: no pipe");
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

// The order matters: set the flag, write one byte to wake the accept thread's poll, and join it so
// no connection thread can be added. Then join the connection threads, which see the flag within a
// poll step. Only then close the descriptors and free the context that they use.
LoopbackTlsProxy::~LoopbackTlsProxy()
{
    m_stopping = true;
    const char wake = 1;
    (void)!::write(m_wakePipe[1], &wake, 1);
    m_acceptThread.join();
    for (std::thread &thread : m_connectionThreads)
        thread.join();
    ::close(m_listener);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    SSL_CTX_free(m_context);
}

QByteArray LoopbackTlsProxy::proxyUrl() const
{
    // The scheme is http because clients talk to the proxy in plain text until the CONNECT is
    // answered.
    return "http://127.0.0.1:" + QByteArray::number(m_port);
}

QList<QByteArray> LoopbackTlsProxy::tunnels() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy under the lock, since connection threads append to the list concurrently.
    return m_tunnels;
}

void LoopbackTlsProxy::acceptLoop()
{
    while (!m_stopping) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        // Waits without timeout for a client or the wake byte. The byte is never read, so once
        // written every later poll returns at once and the loop falls back to its stop check.
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard lock(m_mutex);
        // The thread owns the client descriptor and closes it; threads are kept so the destructor
        // can join them.
        m_connectionThreads.emplace_back([this, client] { serve(client); });
    }
}

// Returns true only for a complete header block whose first word is CONNECT, once the 200 reply is
// fully sent. It returns false on stop, on a closed peer or on an error.
bool LoopbackTlsProxy::readConnectRequest(int client)
{
    // Read byte by byte, so that nothing of the handshake after the request is taken.
    QByteArray request;
    while (!request.endsWith("\r\n\r\n")) {
        pollfd fd{client, POLLIN, 0};
        if (m_stopping)
            return false;
        if (::poll(&fd, 1, PollStepMs) <= 0)
            continue;
        char byte;
        if (::recv(client, &byte, 1, 0) != 1)
            return false;
        request.append(byte);
    }
    // For "CONNECT catalogue.example:443 HTTP/1.1", words[1] is "catalogue.example:443". value()
    // yields an empty array for a missing word instead of failing.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    if (words.value(0) != "CONNECT")
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_tunnels.append(words.value(1));
    }
    const QByteArray established("HTTP/1.1 200 Connection established\r\n\r\n");
    return sendAll(client, established.constData(), established.size());
}

void LoopbackTlsProxy::serve(int client)
{
    // OpenSSL writes with write(), which raises SIGPIPE when the client has gone; on this
    // thread the signal stays blocked and the write simply fails.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    // ssl is made only when the CONNECT was accepted and the backend reached; otherwise the client
    // is closed without TLS.
    SSL *ssl = nullptr;
    const int backend = readConnectRequest(client) ? connectToLoopback(m_backendPort) : -1;
    if (backend >= 0) {
        ssl = SSL_new(m_context);
        SSL_set_fd(ssl, client);
    }
    if (ssl && SSL_accept(ssl) == 1) {
        // Counted only once the handshake has completed.
        ++m_handshakes;
        char buffer[16384];
        bool open = true;
        while (open && !m_stopping) {
            pollfd fds[2] = {{client, POLLIN, 0}, {backend, POLLIN, 0}};
            // Bytes already decrypted and buffered inside OpenSSL have left the socket, so poll
            // would not report them; the poll is skipped while any are pending. A timeout loops
            // back to the stop check.
            if (SSL_pending(ssl) == 0 && ::poll(fds, 2, PollStepMs) <= 0)
                continue;
            // POLLHUP is included so that a closed side is read, and the failed read then ends the
            // tunnel.
            if (SSL_pending(ssl) > 0 || (fds[0].revents & (POLLIN | POLLHUP))) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                open = n > 0 && sendAll(backend, buffer, n);
            }
            // fds is rebuilt with zero revents each round, so in a round where the poll was
            // skipped, the backend is not read.
            if (open && (fds[1].revents & (POLLIN | POLLHUP))) {
                const ssize_t n = ::recv(backend, buffer, sizeof buffer, 0);
                // A short or failed TLS write ends the tunnel.
                open = n > 0 && SSL_write(ssl, buffer, int(n)) == int(n);
            }
        }
        SSL_shutdown(ssl);
    }
    if (ssl)
        SSL_free(ssl);
    if (backend >= 0)
        ::close(backend);
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}
