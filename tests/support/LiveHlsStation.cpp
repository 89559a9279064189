/*
 * Runs a looping live HLS stream on a LoopbackHttpServer. HlsSegments has ffmpeg write one-second
 * AAC segments into a temporary folder and reads them back. addSegment, called by a one-second
 * timer, publishes the next numbered segment and rewrites the playlist to the newest four. Segment
 * bodies come round by index modulo their count, and the playlist marks each wrap with a
 * discontinuity.
 */
#include "LiveHlsStation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int SegmentMs = 1000;
constexpr int SegmentsMade = 4;
constexpr int WindowSegments = 4;

} // namespace

QList<QByteArray> HlsSegments(const QString &lavfiSource, int seconds)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir dir;
    // With -hls_list_size 0 ffmpeg keeps every segment, named from segment0.ts upwards; the
    // temporary folder is removed on return, so the files are read first.
    if (ffmpeg.isEmpty()
        || QProcess::execute(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i",
                                      lavfiSource + ":sample_rate=48000:duration=" + QString::number(seconds),
                                      "-c:a", "aac", "-b:a", "64k", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0",
                                      "-hls_segment_filename", dir.filePath("segment%d.ts"), dir.filePath("all.m3u8")})
               != 0) {
        return {};
    }
    QList<QByteArray> segments;
    // Exactly seconds segments are expected; one missing makes the whole result empty.
    for (int index = 0; index < seconds; ++index) {
        QFile file(dir.filePath(QStringLiteral("segment%1.ts").arg(index)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        segments.append(file.readAll());
    }
    return segments;
}

LiveHlsStation::LiveHlsStation(LoopbackHttpServer &server, QObject *parent)
    : LiveHlsStation(server, HlsSegments(QStringLiteral("sine=frequency=550"), SegmentsMade), parent)
{
}

LiveHlsStation::LiveHlsStation(LoopbackHttpServer &server, QList<QByteArray> segments, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_segments(std::move(segments))
{
    if (!isReady())
        return;
    connect(&m_clock, &QTimer::timeout, this, &LiveHlsStation::addSegment);
    // Four segments go up at once, so the first playlist already lists 0.ts to 3.ts.
    for (int i = 0; i < WindowSegments; ++i)
        addSegment();
    m_clock.start(SegmentMs);
}

QByteArray LiveHlsStation::url() const
{
    return m_server.url("/live/index.m3u8");
}

void LiveHlsStation::endSegments()
{
    m_clock.stop();
}

void LiveHlsStation::resumeSegments()
{
    addSegment();
    m_clock.start(SegmentMs);
}

void LiveHlsStation::addSegment()
{
    ++m_newest;
    const qint64 count = m_segments.size();
    LoopbackHttpServer::Reply segment;
    segment.contentType = "video/mp2t";
    // The body cycles: with four segments, 5.ts serves the second.
    segment.body = m_segments[m_newest % count];
    m_server.setReply("/live/" + QByteArray::number(m_newest) + ".ts", segment);

    // With four segments, at m_newest 5 the window is 2 to 5, the discontinuity sequence 2/4 = 0
    // and a tag goes before 4.ts; at m_newest 9 it is 6 to 9, sequence 1, tag before 8.ts.
    const qint64 first = qMax<qint64>(0, m_newest - WindowSegments + 1);
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:"
                          + QByteArray::number(first) + "\n#EXT-X-DISCONTINUITY-SEQUENCE:"
                          + QByteArray::number(first / count) + '\n';
    for (qint64 sequence = first; sequence <= m_newest; ++sequence) {
        if (sequence != first && sequence % count == 0)
            playlist += "#EXT-X-DISCONTINUITY\n";
        playlist += "#EXTINF:1.000,\n" + QByteArray::number(sequence) + ".ts\n";
    }
    LoopbackHttpServer::Reply index;
    index.contentType = "application/vnd.apple.mpegurl";
    index.body = playlist;
    m_server.setReply("/live/index.m3u8", index);
}
