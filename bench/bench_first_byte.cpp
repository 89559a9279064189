// The server's own share of a station switch: how long a radio server takes from a listener's
// request until the first byte of sound, seen from a plain socket that does nothing else. No
// player can be heard sooner than that. Icecast, for one, takes in new listeners only
// between two blocks of its source's stream, and answers and bursts at the next ones.
//
//   bench_first_byte URL ROUNDS [DIRECTORY]
//
// Standard output gets "first-byte-ms N" for each round: from the request sent until the
// first byte after the response head. With a directory, each round's first 32 KiB of sound go
// to DIRECTORY/join-ROUND: what a listener joining then got, to be decoded by the caller.
#include "ProcessClock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int GiveUpMilliseconds = 10'000;

constexpr qsizetype JoinBytes = 32 * 1024;

// Milliseconds until the first byte of the body, or a negative number when none came. The
// body's first JoinBytes go to join.
double firstByteMilliseconds(const QUrl &url, QByteArray &join)
{
    const int socketHandle = socket(AF_INET, SOCK_STREAM, 0);
    if (socketHandle < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(url.port(80)));
    inet_pton(AF_INET, url.host().toLatin1().constData(), &address.sin_addr);
    timeval timeout{GiveUpMilliseconds / 1000, 0};
    setsockopt(socketHandle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    double result = -1;
    if (connect(socketHandle, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        const QByteArray request = "GET " + url.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.0\r\nHost: "
                                   + url.host().toLatin1() + "\r\n\r\n";
        const double sent = MonotonicMilliseconds();
        if (send(socketHandle, request.constData(), size_t(request.size()), 0) == request.size()) {
            QByteArray received;
            char buffer[65536];
            for (;;) {
                const ssize_t count = recv(socketHandle, buffer, sizeof buffer, 0);
                if (count <= 0)
                    break;
                received.append(buffer, count);
                const qsizetype headEnd = received.indexOf("\r\n\r\n");
                if (headEnd < 0 || received.size() <= headEnd + 4)
                    continue;
                if (result < 0)
                    result = MonotonicMilliseconds() - sent;
                if (received.size() - (headEnd + 4) >= JoinBytes) {
                    join = received.sliced(headEnd + 4, JoinBytes);
                    break;
                }
            }
        }
    }
    close(socketHandle);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    const QUrl url = argc >= 3 ? QUrl(QString::fromLocal8Bit(argv[1])) : QUrl();
    const int rounds = argc >= 3 ? std::atoi(argv[2]) : 0;
    if (url.scheme() != QLatin1String("http") || rounds <= 0 || argc > 4) {
        std::fprintf(stderr, "Usage: bench_first_byte URL ROUNDS [DIRECTORY]\n"
                             "Times a plain request until the server's first byte of sound.\n");
        return 2;
    }
    const QDir joins(argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    for (int round = 0; round < rounds; ++round) {
        QByteArray join;
        const double milliseconds = firstByteMilliseconds(url, join);
        if (milliseconds < 0) {
            std::fprintf(stderr, "bench_first_byte: no sound from %s\n", argv[1]);
            return 1;
        }
        if (argc == 4) {
            QFile file(joins.filePath(QStringLiteral("join-%1").arg(round)));
            if (!file.open(QIODevice::WriteOnly) || file.write(join) != join.size()) {
                std::fprintf(stderr, "bench_first_byte: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
        std::printf("first-byte-ms %.1f\n", milliseconds);
        std::fflush(stdout);
        // Rounds fall at other moments of the server's rhythm, as listeners' requests do.
        std::this_thread::sleep_for(std::chrono::milliseconds(370));
    }
    return 0;
}
