#pragma once

#include "TestMedia.h"

#include <QElapsedTimer>
#include <QTcpServer>

// Serves the test media on 127.0.0.1 over plain HTTP:
//   /endless.mp3       an endless MP3 radio stream sent at its real-time rate from the first
//                      byte on, with no initial burst: the player must start on what trickles in
//   /burst.mp3         the same stream opening with a 64 KiB burst, as Icecast servers send
//   /flood.mp3         the endless MP3 as fast as the listener takes it, as a neighbour that
//                      does not pace its listeners; see sendFlood()
//   /file.mp3          the tone as a plain file, whole and at once, with a length and ranges
//   /live/index.m3u8   a live HLS stream: a sliding window of segments that moves on with the
//                      clock, test picture and tone
//   /endless-HZ.mp3, /burst-HZ.mp3   the endless streams with one of the other tones
//   /outage/MS         answers "ok", then goes away for MS milliseconds as a station's server
//                      does: see interrupt()
// Every request is logged on standard output as it arrives, "request PATH MILLISECONDS", on
// the monotonic clock, for a harness to time when a player's request reached the server.
class StreamServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int BurstBytes = 64 * 1024;
    static constexpr int LiveWindowSegments = 6;

    explicit StreamServer(TestMedia media, QObject *parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const { return m_port; }
    QString errorString() const { return m_server.errorString(); }

    // The server goes away: every listener is cut off and connections are refused until
    // resume(), which listens again on the same port and returns that moment (on the
    // monotonic clock of ProcessClock, in milliseconds).
    void interrupt();
    double resume();

private:
    void acceptConnections();
    void answer(class QTcpSocket *socket, const QByteArray &path, const QByteArray &rangeHeader);
    void sendEndless(QTcpSocket *socket, const QByteArray &mp3, int burstBytes);
    void sendFlood(QTcpSocket *socket, const QByteArray &mp3);
    void sendFile(QTcpSocket *socket, const QByteArray &content, const QByteArray &type, const QByteArray &rangeHeader);
    QByteArray livePlaylist() const;

    TestMedia m_media;
    QTcpServer m_server;
    quint16 m_port = 0;
    QElapsedTimer m_clock;
};
