// A loopback relay in front of a radio server, so that a harness sees on its own clock when a
// listener's request reached the server and when the server's first byte of sound reached the
// listener, whoever the listener is: the player with its own connection and the mpv command
// line go through it alike. Each connection is relayed byte for byte on a thread of its own.
//
//   bench_relay SERVER-PORT LOG
//
// Listens on a port of its own on 127.0.0.1 and prints "listening on http://127.0.0.1:PORT";
// appends to LOG "request PATH MILLISECONDS" once a request's head has passed to the server
// and "sound PATH MILLISECONDS" once the first byte after the response head has passed to the
// listener, on the monotonic clock (the lines of the test stream server's request log).
#include "ProcessClock.h"

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>

namespace {

std::mutex logMutex;
FILE *logFile = nullptr;

void logMoment(const char *kind, const QByteArray &path, double moment)
{
    std::lock_guard lock(logMutex);
    std::fprintf(logFile, "%s %s %.3f\n", kind, path.constData(), moment);
    std::fflush(logFile);
}

int connectTo(quint16 port)
{
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (handle >= 0 && connect(handle, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return handle;
    if (handle >= 0)
        close(handle);
    return -1;
}

bool sendAll(int handle, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t sent = send(handle, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// The path of a request head's first line: "GET /tone.mp3 HTTP/1.1".
QByteArray pathOf(const QByteArray &head)
{
    const QList<QByteArray> words = head.left(head.indexOf('\r')).split(' ');
    return words.size() >= 2 ? words[1] : QByteArray("?");
}

// One direction of the relay, watched for the end of its head.
struct Direction {
    bool waitsForBody;  // the moment is the first byte after the head, not the head's end
    QByteArray head;
    bool passedBefore = false;

    // True the one time that the head, or the first byte after it, has just passed.
    bool justPassed(const char *data, ssize_t size)
    {
        if (passedBefore)
            return false;
        head.append(data, size);
        const qsizetype end = head.indexOf("\r\n\r\n");
        passedBefore = end >= 0 && (!waitsForBody || head.size() > end + 4);
        return passedBefore;
    }
};

void relay(int listener, quint16 serverPort)
{
    const int server = connectTo(serverPort);
    if (server < 0) {
        close(listener);
        return;
    }
    const int one = 1;
    setsockopt(listener, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    Direction request{false, {}};
    Direction response{true, {}};
    QByteArray path;
    pollfd handles[2] = {{listener, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[65536];
    for (;;) {
        if (poll(handles, 2, -1) < 0)
            break;
        const bool fromListener = handles[0].revents != 0;
        const int from = fromListener ? listener : server;
        const ssize_t count = recv(from, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        if (!sendAll(fromListener ? server : listener, buffer, count))
            break;
        if (fromListener && request.justPassed(buffer, count)) {
            path = pathOf(request.head);
            logMoment("request", path, MonotonicMilliseconds());
        } else if (!fromListener && response.justPassed(buffer, count)) {
            logMoment("sound", path, MonotonicMilliseconds());
        }
    }
    close(listener);
    close(server);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: bench_relay SERVER-PORT LOG\n"
                             "Relays 127.0.0.1 connections to the server and logs when requests and sound passed.\n");
        return 2;
    }
    const quint16 serverPort = quint16(QByteArray(argv[1]).toUInt());
    logFile = std::fopen(argv[2], "a");
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (!logFile || listening < 0 || bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || listen(listening, 16) != 0 || getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::perror("bench_relay");
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (;;) {
        const int listener = accept(listening, nullptr, nullptr);
        if (listener >= 0)
            std::thread(relay, listener, serverPort).detach();
    }
}
