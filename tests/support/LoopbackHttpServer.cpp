/*
 * Runs a loopback HTTP/1.0 server for tests on POSIX sockets and threads. The constructor binds a
 * port the kernel picks and starts acceptLoop, which starts one serve thread for each accepted
 * connection. serve reads one request, records it, takes the reply set for its path (or a 404),
 * and hands it to respond, which writes it in the reply's mode. m_mutex guards the replies, the
 * recorded requests and the thread list, and m_connectionsChanged signals each change of the
 * open-connection count. The destructor sets m_stopping and writes to the wake pipe; the loops
 * that poll in PollStepMs steps see the flag within a step.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Upper bound on each poll wait in the connection loops, so a stop is noticed within about 20 ms.
constexpr int PollStepMs = 20;

// Statuses not listed get the generic phrase "Status"; only the number in the status line varies.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

// Returns the first header whose name matches, so with a repeated header the later values are
// never returned.
QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer(const char *listenAddress)
    : m_address(listenAddress)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free port; getsockname then reads the chosen one back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The chain stops at the first failing call; inet_pton must return 1, so an address that is
    // not a dotted IPv4 address also throws.
    if (m_listener < 0 || ::inet_pton(AF_INET, listenAddress, &address.sin_addr) != 1 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("loopback server: cannot listen on " + m_address.toStdString());
    }
    m_port = ntohs(address.sin_port);
    // The accept thread starts only after m_port is set, so url() and proxyUrl() are complete once
    // the constructor returns.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stopping = true;
    const char wake = 1;
    (void)!::write(m_wakePipe[1], &wake, 1);
    // The accept thread is joined first, so no connection thread can be added after the list is
    // swapped out.
    m_acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // Swapping under the lock and joining outside it lets the serve threads still take m_mutex
        // in connectionClosed while they are joined.
        threads.swap(m_connectionThreads);
    }
    for (auto &thread : threads)
        thread.join();
    ::close(m_listener);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

QByteArray LoopbackHttpServer::url(const QByteArray &path) const
{
    return proxyUrl() + path;
}

QByteArray LoopbackHttpServer::proxyUrl() const
{
    return "http://" + m_address + ':' + QByteArray::number(m_port);
}

void LoopbackHttpServer::setReply(const QByteArray &path, const Reply &reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = reply;
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requestsFor(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

bool LoopbackHttpServer::waitForOpenConnections(int n, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // acceptLoop and connectionClosed change the count and notify under m_mutex, so this wait
    // cannot miss a change between its check and its sleep.
    return m_connectionsChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                         [&] { return m_openConnections.load() == n; });
}

void LoopbackHttpServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        // A poll failure or the wake byte just restarts the loop so m_stopping is checked again;
        // the wake byte is never read.
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        std::lock_guard lock(m_mutex);
        // The count rises at accept, before any request is read, so a test can see a connection
        // that has sent nothing yet.
        ++m_openConnections;
        m_connectionsChanged.notify_all();
        m_connectionThreads.emplace_back([this, socket] { serve(socket); });
    }
}

void LoopbackHttpServer::serve(int socket)
{
    Request request;
    // A failed read (client closed, or server stopping) records nothing and sends nothing, yet
    // still closes and counts the connection down.
    if (readRequest(socket, request)) {
        Reply reply;
        reply.status = 404;
        reply.body = "<html><body>Not found</body></html>";
        reply.contentType = "text/html";
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(request);
            // The lookup uses the path without its query, so "/a?x=1" gets the reply set for "/a".
            if (auto found = m_replies.find(request.path); found != m_replies.end())
                reply = found->second;
        }
        respond(socket, reply);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    connectionClosed();
}

void LoopbackHttpServer::connectionClosed()
{
    std::lock_guard lock(m_mutex);
    --m_openConnections;
    m_connectionsChanged.notify_all();
}

bool LoopbackHttpServer::readRequest(int socket, Request &request)
{
    QByteArray received;
    qsizetype headEnd = -1;
    while ((headEnd = received.indexOf("\r\n\r\n")) < 0) {
        pollfd fd{socket, POLLIN, 0};
        if (m_stopping)
            return false;
        if (::poll(&fd, 1, PollStepMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        received.append(buffer, n);
    }

    // Lines split on '\n' alone; trimmed() drops each line's trailing '\r'. Lines without a colon,
    // or starting with one, are skipped.
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.version = requestLine.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }

    QByteArray path = request.target;
    if (path.startsWith("http://")) {
        const qsizetype slash = path.indexOf('/', 7);
        request.host = path.mid(7, slash < 0 ? -1 : slash - 7);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    } else {
        request.host = request.header("Host");
    }
    const qsizetype query = path.indexOf('?');
    request.path = query < 0 ? path : path.left(query);

    // A missing or non-numeric Content-Length gives 0, so the body is only what already arrived
    // after the blank line.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    request.body = received.mid(headEnd + 4);
    while (request.body.size() < bodyLength && !m_stopping) {
        char buffer[4096];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.body.append(buffer, n);
    }
    return true;
}

void LoopbackHttpServer::respond(int socket, const Reply &reply)
{
    if (reply.mode == Mode::Trickle) {
        trickle(socket, reply);
        return;
    }
    if (reply.mode == Mode::Silent) {
        while (waitWhileConnected(socket, PollStepMs)) {
        }
        return;
    }

    // NoLength falls through every Content-Length branch below, so the client must read until the
    // close.
    QByteArray head = "HTTP/1.0 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
        + "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    if (reply.mode == Mode::Complete) {
        // A set announcedLength is sent as it is, even when it disagrees with the body's size.
        const QByteArray length =
            reply.announcedLength.isEmpty() ? QByteArray::number(reply.body.size()) : reply.announcedLength;
        head += "Content-Length: " + length + "\r\n";
    }
    if (reply.mode == Mode::CutShort)
        head += "Content-Length: " + QByteArray::number(reply.body.size() + reply.announcedExtra) + "\r\n";
    if (reply.mode == Mode::Endless && !reply.announcedLength.isEmpty())
        head += "Content-Length: " + reply.announcedLength + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += reply.extraHeaders;
    head += "\r\n";
    if (!sendAll(socket, head.constData(), head.size()) || !sendAll(socket, reply.body.constData(), reply.body.size()))
        return;
    // Every mode but an Endless one with a loopBody ends here, and serve then closes the socket.
    if (reply.mode != Mode::Endless || reply.loopBody.isEmpty())
        return;

    // An endless stream paces itself in small slices, like a live radio station does.
    const qsizetype slice = reply.bytesPerSecond > 0 ? qMax<qsizetype>(reply.bytesPerSecond / 50, 1) : 16384;
    qsizetype offset = 0;
    while (!m_stopping) {
        QByteArray chunk;
        // The chunk is filled from loopBody with wrap-around: with a 100-byte loopBody, a 160-byte
        // slice and offset 0, it takes 100 bytes, then 60, leaving offset at 60.
        while (chunk.size() < slice) {
            const qsizetype take = qMin(slice - chunk.size(), reply.loopBody.size() - offset);
            chunk.append(reply.loopBody.constData() + offset, take);
            offset = (offset + take) % reply.loopBody.size();
        }
        if (!sendAll(socket, chunk.constData(), chunk.size()))
            return;
        if (reply.bytesPerSecond > 0 && !waitWhileConnected(socket, 20))
            return;
    }
}

// A server that keeps the connection alive with a byte now and then, never fast enough to
// finish in any reasonable time.
void LoopbackHttpServer::trickle(int socket, const Reply &reply)
{
    // The Trickle response carries only the status line, Content-Type and Content-Length; Location
    // and extraHeaders are not sent.
    const QByteArray head = "HTTP/1.0 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
        + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size())
        + "\r\n\r\n";
    if (!sendAll(socket, head.constData(), head.size()))
        return;
    for (const char byte : reply.body) {
        // Each byte is followed by a wait, so a client close or a stop ends the body partway
        // through.
        if (!sendAll(socket, &byte, 1) || !waitWhileConnected(socket, reply.trickleIntervalMs))
            return;
    }
}

bool LoopbackHttpServer::sendAll(int socket, const char *data, qsizetype size)
{
    // Polls in steps so a stop is noticed; MSG_NOSIGNAL turns a write to a closed peer into an
    // error instead of SIGPIPE.
    while (size > 0) {
        if (m_stopping)
            return false;
        pollfd fd{socket, POLLOUT, 0};
        if (::poll(&fd, 1, PollStepMs) <= 0)
            continue;
        if (fd.revents & (POLLERR | POLLHUP))
            return false;
        const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Sleeps up to the given time, discarding anything the client sends; false once the
// client has closed its side or the server is stopping.
bool LoopbackHttpServer::waitWhileConnected(int socket, int milliseconds)
{
    pollfd fd{socket, POLLIN, 0};
    // Readable with recv returning 0 means the client closed; data it sends is dropped. A plain
    // timeout keeps the connection unless the server is stopping.
    if (::poll(&fd, 1, milliseconds) > 0) {
        char buffer[1024];
        if (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) <= 0)
            return false;
    }
    return !m_stopping;
}
