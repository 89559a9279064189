#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// MP3 frames of 1152 samples at 44.1 kHz: 1225 of them last 32 s exactly, a whole number of
// periods of any tone of whole hertz.
constexpr int ToneFrames = 1225;
constexpr int SamplesPerFrame = 1152;
constexpr int ToneSampleRate = 44100;
// The encoder's delay and the ramp at its start stay within the first frames.
constexpr int LeadFrames = 4;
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

// The frames of MP3 at 128 kbit/s and 44.1 kHz, each with its header; empty when the data is
// not that.
QList<QByteArray> splitFrames(const QByteArray &mp3)
{
    QList<QByteArray> frames;
    qsizetype at = 0;
    while (at + 4 <= mp3.size()) {
        if (quint8(mp3[at]) != 0xFF || (quint8(mp3[at + 1]) & 0xE0) != 0xE0)
            return {};
        const bool padded = (quint8(mp3[at + 2]) & 0x02) != 0;
        const qsizetype size = 144 * 128'000 / ToneSampleRate + (padded ? 1 : 0);
        frames.append(mp3.mid(at, size));
        at += size;
    }
    return frames;
}

// A sine tone as MP3 frames that loop without a seam, at three quarters of full scale (six
// times the generator's own): a listener harness hears it clearly at the player's starting
// volume of 50, an eighth of the amplitude. A whole encoded file would not loop cleanly: the
// encoder's delay and padding, some 40 ms of silence, would be heard at every turn. So the
// frames are cut from the middle of a longer encoding, made without the bit reservoir that
// would tie a frame to the ones before it, and they hold a whole number of the tone's periods.
bool makeTone(const QString &path, int hertz, QByteArray &frames, QString &errorText)
{
    const double seconds = double((ToneFrames + 2 * LeadFrames) * SamplesPerFrame) / ToneSampleRate;
    if (!runFfmpeg({"-f", "lavfi", "-i",
                    QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3").arg(hertz).arg(ToneSampleRate).arg(seconds),
                    "-af", "volume=6", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-reservoir", "0",
                    "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3", path},
                   errorText)
        || !readFile(path, frames, errorText)) {
        return false;
    }
    const QList<QByteArray> encoded = splitFrames(frames);
    if (encoded.size() < ToneFrames + LeadFrames) {
        errorText = QStringLiteral("ffmpeg made no usable MP3 tone in ") + path;
        return false;
    }
    frames = encoded.mid(LeadFrames, ToneFrames).join();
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
    if (!makeTone(mp3Path, ToneHertz, media.mp3, errorText)
        || !runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=" + hlsSeconds, "-f", "lavfi", "-i",
                       "sine=frequency=660:sample_rate=48000:duration=" + hlsSeconds, "-c:v", "libx264", "-preset",
                       "veryfast", "-pix_fmt", "yuv420p", "-g", framesPerSegment, "-keyint_min", framesPerSegment,
                       "-sc_threshold", "0", "-c:a", "aac", "-b:a", "128k", "-f", "hls", "-hls_time", segmentSeconds,
                       "-hls_list_size", "0", "-hls_segment_filename", segmentPattern,
                       work.filePath(QStringLiteral("all-segments.m3u8"))},
                      errorText)) {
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
        if (!makeTone(path, hertz, media.tones[hertz], errorText))
            return {};
    }
    return media;
}
