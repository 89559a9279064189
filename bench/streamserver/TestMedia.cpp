#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

constexpr int ToneSeconds = 30;
constexpr int HlsSeconds = 60;
constexpr int HlsSegmentSeconds = 2;

bool runFfmpeg(const QStringList &arguments, QString &errorText)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForStarted()) {
        errorText = QStringLiteral("cannot start ffmpeg: ") + ffmpeg.errorString();
        return false;
    }
    ffmpeg.waitForFinished(-1);
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        errorText = QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(ffmpeg.readAll());
        return false;
    }
    return true;
}

// A sine tone as MP3 frames that loop without a seam.
bool makeTone(const QString &path, int hertz, QString &errorText)
{
    return runFfmpeg({"-f", "lavfi", "-i",
                      QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(hertz).arg(ToneSeconds),
                      "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", "-f",
                      "mp3", path},
                     errorText);
}

bool readFile(const QString &path, QByteArray &content, QString &errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = QStringLiteral("cannot read ") + path;
        return false;
    }
    content = file.readAll();
    return true;
}

} // namespace

TestMedia MakeTestMedia(const QString &workDirectory, const QList<int> &otherTones, QString &errorText)
{
    const QDir work(workDirectory);
    work.mkpath(QStringLiteral("."));
    const QString mp3Path = work.filePath(QStringLiteral("tone.mp3"));
    const QString segmentPattern = work.filePath(QStringLiteral("segment%03d.ts"));
    const QString hlsSeconds = QString::number(HlsSeconds);
    const QString segmentSeconds = QString::number(HlsSegmentSeconds);
    const QString framesPerSegment = QString::number(HlsSegmentSeconds * 25);

    TestMedia media;
    if (!makeTone(mp3Path, ToneHertz, errorText)
        || !runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=" + hlsSeconds, "-f", "lavfi", "-i",
                       "sine=frequency=660:sample_rate=48000:duration=" + hlsSeconds, "-c:v", "libx264", "-preset",
                       "veryfast", "-pix_fmt", "yuv420p", "-g", framesPerSegment, "-keyint_min", framesPerSegment,
                       "-sc_threshold", "0", "-c:a", "aac", "-b:a", "128k", "-f", "hls", "-hls_time", segmentSeconds,
                       "-hls_list_size", "0", "-hls_segment_filename", segmentPattern,
                       work.filePath(QStringLiteral("all-segments.m3u8"))},
                      errorText)
        || !readFile(mp3Path, media.mp3, errorText)) {
        return {};
    }
    for (int index = 0; index < HlsSeconds / HlsSegmentSeconds; ++index) {
        QByteArray segment;
        if (!readFile(work.filePath(QStringLiteral("segment%1.ts").arg(index, 3, 10, QLatin1Char('0'))), segment,
                      errorText)) {
            return {};
        }
        media.hlsSegments.append(segment);
    }
    media.hlsSegmentSeconds = HlsSegmentSeconds;
    for (const int hertz : otherTones) {
        const QString path = work.filePath(QStringLiteral("tone%1.mp3").arg(hertz));
        if (!makeTone(path, hertz, errorText) || !readFile(path, media.tones[hertz], errorText))
            return {};
    }
    return media;
}
