#include "StreamServer.h"

#include "ProcessClock.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <QFile>

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int PaceMilliseconds = 20;
// What the socket may hold unsent before pacing waits for the reader; keeps a stalled
// reader from growing the server's memory without end.
constexpr qint64 MaxUnsentBytes = 256 * 1024;
// As fast as taken: what is given to the socket at a time.
constexpr qint64 FloodStepBytes = 256 * 1024;

const QByteArray EndlessHead = "Content-Type: audio/mpeg\r\nicy-name: Quillo test tone\r\nCache-Control: no-cache\r\n"
                               "Connection: close\r\n\r\n";

QByteArray statusLine(int code)
{
    switch (code) {
    case 200: return "HTTP/1.1 200 OK\r\n";
    case 206: return "HTTP/1.1 206 Partial Content\r\n";
    case 416: return "HTTP/1.1 416 Range Not Satisfiable\r\n";
    default: return "HTTP/1.1 404 Not Found\r\n";
    }
}

void respondAndClose(QTcpSocket *socket, int code, const QByteArray &headers, const QByteArray &body)
{
    socket->write(statusLine(code) + headers + "Content-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

// The first byte of a "Range: bytes=N-" request; 0 without one.
qint64 rangeStart(const QByteArray &rangeHeader)
{
    if (!rangeHeader.startsWith("bytes="))
        return 0;
    const QByteArray first = rangeHeader.mid(6).split('-').value(0).trimmed();
    bool ok = false;
    const qint64 start = first.toLongLong(&ok);
    return ok ? start : 0;
}

// The value of one header of a request, empty when absent.
QByteArray headerValue(const QByteArray &request, const QByteArray &name)
{
    for (const QByteArray &line : request.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The bytes still on their way to the listener of a connection on this machine: in the
// socket's send queue, and in the receive queue of its other end, which /proc/net/tcp tells
// ("local rem st tx_queue:rx_queue ..." with addresses as HEX-IP:HEX-PORT).
qint64 queuedOnThisMachine(const QTcpSocket &socket)
{
    int unsent = 0;
    if (::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &unsent) != 0)
        unsent = 0;
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return unsent;
    const QByteArray listener = ':' + QByteArray::number(socket.peerPort(), 16).toUpper().rightJustified(4, '0');
    const QByteArray server = ':' + QByteArray::number(socket.localPort(), 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields[1].endsWith(listener) && fields[2].endsWith(server))
            return unsent + fields[4].split(':').value(1).toLongLong(nullptr, 16);
    }
    return unsent;
}

} // namespace

StreamServer::StreamServer(TestMedia media, QObject *parent)
    : QObject(parent)
    , m_media(std::move(media))
{
    connect(&m_server, &QTcpServer::newConnection, this, &StreamServer::acceptConnections);
}

bool StreamServer::listen(quint16 port)
{
    m_clock.start();
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

// Each connection's socket is a child of the listening server. One that is closing still
// sends its last answer.
void StreamServer::interrupt()
{
    m_server.close();
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->abort();
    }
}

double StreamServer::resume()
{
    m_server.listen(QHostAddress::LocalHost, m_port);
    return MonotonicMilliseconds();
}

void StreamServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request is answered once its head has arrived; anything after it is ignored.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->contains("\r\n\r\n")) {
                socket->readAll();
                return;
            }
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = request->left(request->indexOf("\r\n")).split(' ');
            std::printf("request %s %.3f\n", requestLine.value(1).constData(), MonotonicMilliseconds());
            std::fflush(stdout);
            answer(socket, requestLine.value(1), headerValue(*request, "Range"));
        });
    }
}

void StreamServer::answer(QTcpSocket *socket, const QByteArray &path, const QByteArray &rangeHeader)
{
    if (path == "/endless.mp3")
        return sendEndless(socket, m_media.mp3, 0);
    if (path == "/burst.mp3")
        return sendEndless(socket, m_media.mp3, BurstBytes);
    if (path == "/flood.mp3")
        return sendFlood(socket, m_media.mp3);
    static const QRegularExpression tonePath(QStringLiteral("^/(endless|burst)-(\\d+)\\.mp3$"));
    const QRegularExpressionMatch tone = tonePath.match(QString::fromLatin1(path));
    if (tone.hasMatch() && m_media.tones.contains(tone.captured(2).toInt())) {
        const int burstBytes = tone.captured(1) == QLatin1String("burst") ? BurstBytes : 0;
        return sendEndless(socket, m_media.tones[tone.captured(2).toInt()], burstBytes);
    }
    if (path == "/file.mp3")
        return sendFile(socket, m_media.mp3, "audio/mpeg", rangeHeader);
    if (path.startsWith("/outage/")) {
        bool ok = false;
        const int milliseconds = path.mid(8).toInt(&ok);
        if (ok && milliseconds > 0) {
            respondAndClose(socket, 200, "Content-Type: text/plain\r\n", "ok\n");
            QTimer::singleShot(0, this, &StreamServer::interrupt);
            QTimer::singleShot(milliseconds, this, &StreamServer::resume);
            return;
        }
    }
    if (path == "/live/index.m3u8")
        return respondAndClose(socket, 200, "Content-Type: application/vnd.apple.mpegurl\r\nCache-Control: no-cache\r\n",
                               livePlaylist());
    if (path.startsWith("/live/") && path.endsWith(".ts")) {
        bool ok = false;
        const qint64 sequence = path.mid(6, path.size() - 9).toLongLong(&ok);
        if (ok && sequence >= 0 && !m_media.hlsSegments.isEmpty()) {
            const QByteArray &segment = m_media.hlsSegments[sequence % m_media.hlsSegments.size()];
            return sendFile(socket, segment, "video/mp2t", rangeHeader);
        }
    }
    respondAndClose(socket, 404, "Content-Type: text/plain\r\n", "not found\n");
}

void StreamServer::sendFile(QTcpSocket *socket, const QByteArray &content, const QByteArray &type,
                            const QByteArray &rangeHeader)
{
    const qint64 start = rangeStart(rangeHeader);
    if (start >= content.size() && start > 0) {
        return respondAndClose(socket, 416, "Content-Range: bytes */" + QByteArray::number(content.size()) + "\r\n",
                               {});
    }
    QByteArray headers = "Content-Type: " + type + "\r\nAccept-Ranges: bytes\r\n";
    if (rangeHeader.isEmpty())
        return respondAndClose(socket, 200, headers, content);
    headers += "Content-Range: bytes " + QByteArray::number(start) + '-' + QByteArray::number(content.size() - 1) + '/'
               + QByteArray::number(content.size()) + "\r\n";
    respondAndClose(socket, 206, headers, content.mid(start));
}

// Bytes go out at the stream's own rate, counted from the moment of the request, so that
// timer jitter never adds up to a faster or slower stream.
void StreamServer::sendEndless(QTcpSocket *socket, const QByteArray &mp3, int burstBytes)
{
    socket->write(statusLine(200) + EndlessHead);
    struct Progress {
        QElapsedTimer since;
        qint64 sent = 0;
    };
    auto progress = std::make_shared<Progress>();
    progress->since.start();
    const auto sendDue = [socket, progress, burstBytes, &mp3] {
        const qint64 due = burstBytes + progress->since.elapsed() * Mp3BytesPerSecond / 1000;
        while (progress->sent < due && socket->bytesToWrite() < MaxUnsentBytes) {
            const qint64 offset = progress->sent % mp3.size();
            const qint64 length = std::min(due - progress->sent, mp3.size() - offset);
            socket->write(mp3.constData() + offset, length);
            progress->sent += length;
        }
    };
    auto *pace = new QTimer(socket);
    connect(pace, &QTimer::timeout, socket, sendDue);
    sendDue();
    pace->start(PaceMilliseconds);
}

// The socket is filled again whenever the network took from it. Once a second while the
// listener stays, "read /flood.mp3 BYTES MILLISECONDS" tells the bytes of sound it has read
// so far (those the network took, less those still queued on the way), on the monotonic
// clock.
void StreamServer::sendFlood(QTcpSocket *socket, const QByteArray &mp3)
{
    const QByteArray head = statusLine(200) + EndlessHead;
    socket->write(head);
    struct Progress {
        qint64 given = 0;
        qint64 taken = 0;
    };
    auto progress = std::make_shared<Progress>();
    progress->taken = -head.size();
    const auto fill = [socket, progress, &mp3] {
        while (socket->bytesToWrite() < FloodStepBytes) {
            const qint64 offset = progress->given % mp3.size();
            const qint64 length = std::min(FloodStepBytes, mp3.size() - offset);
            socket->write(mp3.constData() + offset, length);
            progress->given += length;
        }
    };
    const auto report = [socket, progress] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        std::printf("read /flood.mp3 %lld %.3f\n",
                    static_cast<long long>(progress->taken - queuedOnThisMachine(*socket)), MonotonicMilliseconds());
        std::fflush(stdout);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, [progress, fill](qint64 bytes) {
        progress->taken += bytes;
        fill();
    });
    auto *reports = new QTimer(socket);
    connect(reports, &QTimer::timeout, socket, report);
    reports->start(1000);
    fill();
}

// The window of the newest segments at this moment. Segment numbers count on for ever and
// map onto the prepared segments in turn; where they start over, the timestamps jump back,
// which the playlist announces as a discontinuity.
QByteArray StreamServer::livePlaylist() const
{
    const qint64 count = m_media.hlsSegments.size();
    const double seconds = m_media.hlsSegmentSeconds;
    const qint64 newest = qint64(double(m_clock.elapsed()) / 1000.0 / seconds) + LiveWindowSegments - 1;
    const qint64 first = newest - LiveWindowSegments + 1;
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(qRound(seconds))
                          + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first)
                          + "\n#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number(first / count) + '\n';
    for (qint64 sequence = first; sequence <= newest; ++sequence) {
        if (sequence != first && sequence % count == 0)
            playlist += "#EXT-X-DISCONTINUITY\n";
        playlist += "#EXTINF:" + QByteArray::number(seconds, 'f', 3) + ",\n" + QByteArray::number(sequence) + ".ts\n";
    }
    return playlist;
}
