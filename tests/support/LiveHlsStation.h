#pragma once

#include "LoopbackHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

// Segments of a second each of a sound that ffmpeg's lavfi makes from the source (as in
// "sine=frequency=550"), encoded as AAC in MPEG-TS; empty when ffmpeg could not make them.
QList<QByteArray> HlsSegments(const QString &lavfiSource, int seconds);

// A live HLS stream on a LoopbackHttpServer, as a live encoder keeps one: a playlist of the
// newest few segments that gains a segment every second. The segments are a second of tone
// each, made with ffmpeg, and come round again and again; where they start over, the playlist
// announces the jump in their timestamps. The playlist moves on from the GUI thread's timer.
class LiveHlsStation : public QObject
{
public:
    explicit LiveHlsStation(LoopbackHttpServer &server, QObject *parent = nullptr);
    // With segments of the test's own.
    LiveHlsStation(LoopbackHttpServer &server, QList<QByteArray> segments, QObject *parent = nullptr);

    // False when ffmpeg is not installed or could not make the segments.
    bool isReady() const { return !m_segments.isEmpty(); }
    QByteArray url() const;

    // The encoder stops: the playlist no longer changes, and no new segment comes.
    void endSegments();
    // The encoder starts again, with a segment of the moment.
    void resumeSegments();

private:
    void addSegment();

    LoopbackHttpServer &m_server;
    QList<QByteArray> m_segments;
    QTimer m_clock;
    qint64 m_newest = -1;
};
