// Zap time: how long from handing a stream to the engine until its first sound and its first
// picture. The engine is made and shown as the player window makes it: the libmpv engine with
// its own options and the system's audio output, drawing into a video view. It needs a sound
// server or card to play into; scripts/run-benchmarks starts a silent one of its own.
//
// The moments are taken from the core's own log, the lines in which the mpv command line
// reports them too: the loadfile command, "starting audio playback" (the first decoded audio
// has gone to the audio output) and "first video frame after restart shown" once the view
// draws it: the view makes its OpenGL surface only when the engine has video to show, and
// until then the engine decodes the picture without showing it. Standard error
// gets "zap: load", "zap: first-audio" and "zap: first-video" as they happen; standard output
// gets the milliseconds from the load to each, and to the moment the engine reported
// "Playing" on the GUI thread. The load is this engine's first play: before the core logs
// it, libmpv is loaded and the core made, which "play-call-ms" (the time play() took) shows.
//
// Given a number of seconds as well, it goes on playing that long and then counts what broke
// the sound meanwhile: "status-changes" (the engine's status left "Playing", for example to
// "Buffering NN%"), "cache-pauses" (the core paused for its cache) and "underruns" (the audio
// output ran dry).
#include "EventLoopWait.h"
#include "MpvEngine.h"
#include "MpvLogWatch.h"
#include "ProcessClock.h"
#include "VideoRenderer.h"
#include "VideoView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <utility>

namespace {

constexpr int GiveUpMilliseconds = 20'000;

void mark(MpvLogWatch::Moment moment)
{
    constexpr const char *Names[] = {"load", "first-audio", "first-video", "cache-empty", "audio-after-underrun",
                                     "stop"};
    std::fprintf(stderr, "zap: %s\n", Names[moment]);
}

void printFigure(const char *name, double milliseconds)
{
    if (milliseconds >= 0)
        std::printf("%s %.1f\n", name, milliseconds);
}

// The core's log lines for a pause to refill the cache, and for an audio output that ran dry.
std::pair<int, int> countInterruptions(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray text = log.readAll();
    return {int(text.count("[cplayer] Enter buffering")), int(text.count("Audio device underrun detected"))};
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Usage: bench_zap URL [SECONDS]\n"
                             "Plays URL as the player does and reports when sound and picture began;\n"
                             "with SECONDS, plays on that long and counts the interruptions.\n");
        return 2;
    }
    const int listenSeconds = argc == 3 ? QByteArray(argv[2]).toInt() : 0;
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    MpvEngine engine(MpvEngine::AudioOutput::System);
    VideoView view(engine);
    view.resize(640, 360);
    view.show();

    QTemporaryDir logDirectory;
    const QString logPath = logDirectory.filePath(QStringLiteral("mpv.log"));
    engine.setOption("log-file", logPath.toLocal8Bit());
    engine.setOption("msg-level", "all=v,cplayer=debug");
    const MpvLogWatch coreLog(logPath, [](MpvLogWatch::Moment moment) {
        if (moment != MpvLogWatch::Load)
            mark(moment);
    });

    // The engine reports "Playing" on the core's playback restart, delivered through the GUI
    // thread, so that report also waits for whatever that thread is doing. Video, if the
    // stream has any, is reported before that.
    double loadedAt = 0;
    double playingAt = 0;
    bool hasVideo = false;
    int statusChangesAfterStart = 0;
    QObject::connect(&engine, &MediaEngine::statusChanged, &application, [&] {
        const bool playing = engine.statusText().startsWith(QLatin1String("Playing"));
        if (playingAt == 0 && playing)
            playingAt = MonotonicMilliseconds();
        else if (playingAt != 0 && !playing)
            ++statusChangesAfterStart;
    });
    QObject::connect(engine.videoRenderer(), &VideoRenderer::videoStarted, &application, [&] { hasVideo = true; });

    mark(MpvLogWatch::Load);
    loadedAt = MonotonicMilliseconds();
    engine.setSource(QByteArray(argv[1]));
    engine.play();
    const double playCallMilliseconds = MonotonicMilliseconds() - loadedAt;

    const bool done = WaitFor(
        [&] {
            return playingAt != 0 && coreLog.seen(MpvLogWatch::FirstAudio)
                   && (!hasVideo || coreLog.seen(MpvLogWatch::FirstVideo));
        },
        GiveUpMilliseconds);
    printFigure("first-audio-ms", coreLog.millisecondsAfterLoad(MpvLogWatch::FirstAudio));
    printFigure("first-video-ms", coreLog.millisecondsAfterLoad(MpvLogWatch::FirstVideo));
    printFigure("playing-shown-ms", playingAt != 0 ? playingAt - loadedAt : -1);
    printFigure("play-call-ms", playCallMilliseconds);
    // The figures are out before the engines are torn down, whatever happens then.
    std::fflush(stdout);
    if (!done) {
        std::fprintf(stderr, "bench_zap: gave up after %d s; engine status: %s\n", GiveUpMilliseconds / 1000,
                     qPrintable(engine.statusText()));
        return 1;
    }
    if (hasVideo && !view.drawsVideo())
        std::fprintf(stderr, "bench_zap: no OpenGL surface; the picture was decoded but not drawn\n");
    if (listenSeconds > 0) {
        WaitFor([] { return false; }, listenSeconds * 1000);
        const auto [cachePauses, underruns] = countInterruptions(logPath);
        std::printf("status-changes %d\ncache-pauses %d\nunderruns %d\nstatus %s\n", statusChangesAfterStart,
                    cachePauses, underruns, qPrintable(engine.statusText()));
    }
    return 0;
}
