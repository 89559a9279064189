/*
 * Moves the stream from the read function to the device's socket on one worker thread. serve
 * leaves a socket in m_next under the mutex. run reads a chunk, takes any waiting socket as
 * m_current, then sends to it, with the head first on a new socket. The destructor and
 * closeCurrent touch m_current under the same lock.
 */
#include "RelaySender.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/time.h>
#include <fcntl.h>
#include <unistd.h>

RelaySender::RelaySender(Read read, QByteArray head, std::function<void()> deviceLeft)
    : m_read(std::move(read))
    , m_head(std::move(head))
    , m_deviceLeft(std::move(deviceLeft))
{
    m_thread = std::thread([this] { run(); });
}

RelaySender::~RelaySender()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
        // A send that waits on a device wakes up at once.
        if (m_current >= 0)
            ::shutdown(m_current, SHUT_RDWR);
        m_handedOver.notify_all();
    }
    m_thread.join();
    // A socket handed over but never taken is still owned here.
    if (m_next >= 0)
        ::close(m_next);
}

void RelaySender::serve(int socket)
{
    // The socket came from Qt's event loop, which made it non-blocking; the sender waits on it.
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK);
    // 10000 ms becomes 10 s and 0 µs; a send blocked that long fails, and the device is let go.
    const timeval timeout{SendTimeoutMs / 1000, (SendTimeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::lock_guard lock(m_mutex);
    // Only the latest socket waits; an earlier one not yet taken is closed.
    if (m_next >= 0)
        ::close(m_next);
    m_next = socket;
    m_handedOver.notify_all();
}

// Nothing is read before: the station's connection keeps the stream's start meanwhile.
bool RelaySender::waitForFirstDevice()
{
    std::unique_lock lock(m_mutex);
    m_handedOver.wait(lock, [this] { return m_ending || m_next >= 0; });
    return !m_ending;
}

void RelaySender::run()
{
    QByteArray buffer(ReadBytes, Qt::Uninitialized);
    if (!waitForFirstDevice())
        return;
    for (;;) {
        const qint64 read = m_read(buffer.data(), buffer.size());
        if (read <= 0)
            break;
        int socket = -1;
        bool fresh = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_ending)
                break;
            if (m_next >= 0) {
                if (m_current >= 0)
                    ::close(m_current);
                m_current = m_next;
                m_next = -1;
                fresh = true;
            }
            socket = m_current;
        }
        // With no device connected, the chunk is dropped and reading goes on.
        if (socket < 0)
            continue;
        if ((fresh && !send(socket, m_head.constData(), m_head.size())) || !send(socket, buffer.constData(), read)) {
            closeCurrent();
            // The lock is not held here, so deviceLeft may take it, as serve does.
            m_deviceLeft();
        }
    }
    closeCurrent();
}

bool RelaySender::send(int socket, const char *data, qsizetype size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a closed connection an error return instead of SIGPIPE. A partial
        // send loops on with the rest.
        const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

void RelaySender::closeCurrent()
{
    std::lock_guard lock(m_mutex);
    if (m_current >= 0)
        ::close(m_current);
    m_current = -1;
}
