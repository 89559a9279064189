#include "LoopbackStreamServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int StepMs = 20;
// As fast as taken: a step of the stream, and the send buffer that keeps the kernel from
// holding megabytes on the listener's account.
constexpr qint64 FloodStepBytes = 16 * 1024;
constexpr int FloodSendBufferBytes = 16 * 1024;

} // namespace

LoopbackStreamServer::LoopbackStreamServer(QByteArray contentType, QByteArray head, QByteArray body, int bytesPerSecond)
    : m_contentType(std::move(contentType))
    , m_head(std::move(head))
    , m_body(std::move(body))
    , m_bytesPerSecond(bytesPerSecond)
{
    listen();
    if (m_listener < 0)
        throw std::runtime_error("loopback stream server: cannot listen on 127.0.0.1");
    // A refusal asked for at once waits for this listener to close.
    m_listening = true;
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackStreamServer::~LoopbackStreamServer()
{
    // The connections' threads end with the stop, and are joined as they go.
    m_stopping = true;
    m_acceptThread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QByteArray LoopbackStreamServer::url() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port) + "/stream";
}

void LoopbackStreamServer::setFaults(const Faults &faults)
{
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

void LoopbackStreamServer::setIcy(const Icy &icy)
{
    std::lock_guard lock(m_mutex);
    m_icy = icy;
}

void LoopbackStreamServer::setTitle(const QByteArray &title)
{
    std::lock_guard lock(m_mutex);
    m_title = title;
}

void LoopbackStreamServer::cutConnections()
{
    ++m_generation;
}

void LoopbackStreamServer::refuseConnections(std::chrono::milliseconds time)
{
    cutConnections();
    std::unique_lock lock(m_mutex);
    m_refusedUntil = Clock::now() + time;
    m_changed.wait(lock, [this] { return !m_listening || Clock::now() >= m_refusedUntil; });
}

void LoopbackStreamServer::clearFaults()
{
    std::unique_lock lock(m_mutex);
    m_faults = {};
    m_refusedUntil = {};
    m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_listening; });
}

int LoopbackStreamServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool LoopbackStreamServer::waitForRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_requests >= count; });
}

int LoopbackStreamServer::openConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_openConnections;
}

int LoopbackStreamServer::acceptedConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_acceptedConnections;
}

bool LoopbackStreamServer::waitForOpenConnections(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_openConnections == count; });
}

// Binds the port it had before, if any: a station that comes back keeps its address.
void LoopbackStreamServer::listen()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_port);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0
        || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
}

void LoopbackStreamServer::acceptLoop()
{
    while (!m_stopping) {
        bool refused = false;
        {
            std::lock_guard lock(m_mutex);
            refused = Clock::now() < m_refusedUntil;
        }
        if (refused && m_listener >= 0) {
            ::close(m_listener);
            m_listener = -1;
        } else if (!refused && m_listener < 0) {
            listen();
        }
        {
            std::lock_guard lock(m_mutex);
            m_listening = m_listener >= 0;
        }
        m_changed.notify_all();
        if (m_listener < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(StepMs));
            continue;
        }
        pollfd fd{m_listener, POLLIN, 0};
        if (::poll(&fd, 1, StepMs) <= 0)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        changeConnections(+1);
        std::lock_guard lock(m_mutex);
        ++m_acceptedConnections;
        m_connectionThreads.emplace_back([this, socket, faults = m_faults, icy = m_icy, generation = m_generation.load()] {
            serve(socket, faults, icy, generation);
        });
    }
}

void LoopbackStreamServer::serve(int socket, Faults faults, Icy icy, int generation)
{
    QByteArray request;
    if (readRequest(socket, generation, request)) {
        if (!request.toLower().contains("\r\nicy-metadata: 1\r\n"))
            icy.metaInterval = 0;
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
        }
        m_changed.notify_all();
        if (faults.headLineEveryMs >= 0)
            sendEndlessHead(socket, icy, faults.headLineEveryMs, generation);
        else if (faults.stallAfterBytes == 0)
            holdOpen(socket, generation);
        else if (stream(socket, faults, icy, generation))
            holdOpen(socket, generation);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    changeConnections(-1);
}

// Only the request's head counts; it is read as it comes, a step at a time, so that a cut
// ends the wait.
bool LoopbackStreamServer::readRequest(int socket, int generation, QByteArray &received)
{
    char buffer[4096];
    while (!received.contains("\r\n\r\n")) {
        pollfd fd{socket, POLLIN, 0};
        const ssize_t n = ::poll(&fd, 1, StepMs) > 0 ? ::recv(socket, buffer, sizeof buffer, 0) : -1;
        if (n == 0 || (n < 0 && fd.revents != 0) || isCut(generation))
            return false;
        if (n > 0)
            received.append(buffer, n);
    }
    return true;
}

// Sends the stream at its rate; true when it stalls, and the connection is to stay open.
bool LoopbackStreamServer::stream(int socket, const Faults &faults, const Icy &icy, int generation)
{
    QByteArray status = icy.statusLine + "\r\nContent-Type: " + m_contentType + "\r\n" + icy.headers;
    if (icy.metaInterval > 0)
        status += "icy-metaint: " + QByteArray::number(icy.metaInterval) + "\r\n";
    status += "\r\n";
    QByteArray titleSent;
    qint64 metadataSentAt = 0;
    const bool flood = m_bytesPerSecond == AsFastAsTaken;
    if (flood)
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &FloodSendBufferBytes, sizeof FloodSendBufferBytes);
    const auto put = [&](const char *data, qsizetype size) {
        return flood ? sendWhole(socket, QByteArrayView(data, size), generation) : send(socket, data, size);
    };
    if (!put(status.constData(), status.size()))
        return false;
    const auto start = Clock::now();
    qint64 sent = 0;
    for (;;) {
        const qint64 elapsedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        qint64 due = flood ? sent + FloodStepBytes : m_head.size() + elapsedMs * m_bytesPerSecond / 1000;
        if (faults.closeAfterBytes >= 0)
            due = qMin(due, faults.closeAfterBytes);
        if (faults.stallAfterBytes > 0)
            due = qMin(due, faults.stallAfterBytes);
        while (sent < due) {
            if (icy.metaInterval > 0 && sent > 0 && sent % icy.metaInterval == 0 && metadataSentAt != sent) {
                const QByteArray block = metadataBlock(icy, sent, titleSent);
                if (!put(block.constData(), block.size()))
                    return false;
                metadataSentAt = sent;
            }
            const qint64 end = icy.metaInterval > 0 ? qMin(due, (sent / icy.metaInterval + 1) * icy.metaInterval) : due;
            const char *data = nullptr;
            qsizetype length = 0;
            if (sent < m_head.size()) {
                data = m_head.constData() + sent;
                length = qMin<qint64>(m_head.size() - sent, end - sent);
            } else {
                const qint64 offset = (sent - m_head.size()) % m_body.size();
                data = m_body.constData() + offset;
                length = qMin<qint64>(m_body.size() - offset, end - sent);
            }
            if (!put(data, length))
                return false;
            sent += length;
            m_soundBytesSent += length;
        }
        if (sent == faults.closeAfterBytes)
            return false;
        if (sent == faults.stallAfterBytes)
            return true;
        // Sending whole finds a listener gone; waiting a step would set a pace.
        if (isCut(generation) || (!flood && !clientStays(socket)))
            return false;
    }
}

// Every header line keeps the connection busy, yet the head never ends, until the client leaves.
void LoopbackStreamServer::sendEndlessHead(int socket, const Icy &icy, int lineEveryMs, int generation)
{
    QByteArray line = icy.statusLine + "\r\nContent-Type: " + m_contentType + "\r\n";
    for (qint64 number = 0; sendWhole(socket, line, generation); ++number) {
        const auto next = Clock::now() + std::chrono::milliseconds(lineEveryMs);
        while (Clock::now() < next) {
            if (isCut(generation) || !clientStays(socket))
                return;
        }
        line = "X-Padding-" + QByteArray::number(number) + ": " + QByteArray(48, 'p') + "\r\n";
    }
}

// Unlike the sound, which a slow listener loses, a header line is sent whole.
bool LoopbackStreamServer::sendWhole(int socket, QByteArrayView bytes, int generation)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (isCut(generation))
            return false;
        pollfd fd{socket, POLLOUT, 0};
        if (::poll(&fd, 1, StepMs) <= 0)
            continue;
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The block after an interval of sound: its length byte, then the title when it changed, padded
// with zeros to whole 16 bytes.
QByteArray LoopbackStreamServer::metadataBlock(const Icy &icy, qint64 sent, QByteArray &titleSent) const
{
    QByteArray title;
    if (icy.titlesFrom.empty()) {
        std::lock_guard lock(m_mutex);
        title = m_title;
    }
    for (const auto &[from, titleFrom] : icy.titlesFrom) {
        if (from <= sent)
            title = titleFrom;
    }
    if (title == titleSent)
        return QByteArray(1, '\0');
    titleSent = title;
    QByteArray text = ("StreamTitle='" + title + "';").left(255 * 16);
    const qsizetype blocks = (text.size() + 15) / 16;
    text.resize(blocks * 16, '\0');
    return char(blocks) + text;
}

// A listener that does not take the stream as fast as it comes loses what it did not take,
// as at a station's server; false once the listener has gone.
bool LoopbackStreamServer::send(int socket, const char *data, qsizetype size)
{
    return ::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
}

// Keeps a connection open without sending, until the client leaves or the server goes.
void LoopbackStreamServer::holdOpen(int socket, int generation)
{
    while (!isCut(generation) && clientStays(socket)) {
    }
}

bool LoopbackStreamServer::isCut(int generation) const
{
    return m_stopping || m_generation != generation;
}

// Waits one step; false once the client has closed its side.
bool LoopbackStreamServer::clientStays(int socket)
{
    pollfd fd{socket, POLLRDHUP, 0};
    ::poll(&fd, 1, StepMs);
    return (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0;
}

void LoopbackStreamServer::changeConnections(int delta)
{
    {
        std::lock_guard lock(m_mutex);
        m_openConnections += delta;
    }
    m_changed.notify_all();
}
