// Zap time: how long from handing a stream to the engine until its first sound and its first
// picture. The engine is made and shown as the player window makes it: the libmpv engine with
// its own options and the system's audio output, drawing into a video view. It needs a sound
// server or card to play into; scripts/run-benchmarks starts a silent one of its own.
//
// Standard error gets "zap: load", "zap: first-audio" and "zap: first-video" at the moments
// they happen; standard output gets the milliseconds from the load to each of the others.
#include "MpvEngine.h"
#include "ProcessClock.h"
#include "VideoView.h"

#include <QApplication>
#include <QEventLoop>
#include <QOpenGLWidget>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <functional>

namespace {

constexpr int GiveUpMilliseconds = 20'000;
constexpr int SurfaceWaitMilliseconds = 3'000;

void mark(const char *moment)
{
    std::fprintf(stderr, "zap: %s\n", moment);
}

// Runs the event loop until ready() holds or the time is up; false when it is up. The loop
// sleeps between events: a loop that spins would take a core from the engine's threads.
bool waitFor(const std::function<bool()> &ready, int milliseconds)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (ready())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    if (!ready())
        loop.exec();
    return ready();
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_zap URL\n"
                             "Plays URL as the player does and reports when sound and picture began.\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    MpvEngine engine(MpvEngine::AudioOutput::System);
    VideoView view(engine);
    view.resize(640, 360);
    view.show();
    // The picture can only be shown once the view's OpenGL surface has set up the renderer.
    if (!waitFor([&view] { return view.drawsVideo(); }, SurfaceWaitMilliseconds))
        std::fprintf(stderr, "bench_zap: no OpenGL surface; the picture is decoded but not drawn\n");
    auto *surface = view.findChild<QOpenGLWidget *>();

    double loadedAt = 0;
    double audioAt = 0;
    double videoAt = 0;
    bool hasVideo = true;

    // The first frame counts as shown when the surface has swapped it onto the screen: the
    // first swap after the video output was set up for the stream's pictures. Swaps before
    // that show the empty area.
    if (surface) {
        QObject::connect(surface, &QOpenGLWidget::frameSwapped, &application, [&] {
            if (loadedAt != 0 && videoAt == 0 && engine.propertyText("vo-configured") == "yes") {
                videoAt = MonotonicMilliseconds();
                mark("first-video");
            }
        });
    }
    // The engine reports "Playing" on the core's playback-restart event, which libmpv sends
    // once the first decoded audio has gone to the audio output and, for a stream with
    // pictures, the first frame is out. Watching its report rather than polling the core
    // keeps the measurement from taking the core's lock while it loads.
    QObject::connect(&engine, &MediaEngine::statusChanged, &application, [&] {
        if (audioAt != 0 || !engine.statusText().startsWith(QLatin1String("Playing")))
            return;
        audioAt = MonotonicMilliseconds();
        mark("first-audio");
        hasVideo = engine.propertyText("vid") != "no";
        if (engine.propertyText("current-ao").isEmpty())
            std::fprintf(stderr, "bench_zap: playing, but without an audio output\n");
    });

    mark("load");
    loadedAt = MonotonicMilliseconds();
    engine.setSource(QByteArray(argv[1]));
    engine.play();

    const bool done = waitFor([&] { return audioAt != 0 && (!hasVideo || videoAt != 0); }, GiveUpMilliseconds);
    if (audioAt != 0)
        std::printf("first-audio-ms %.1f\n", audioAt - loadedAt);
    if (videoAt != 0)
        std::printf("first-video-ms %.1f\n", videoAt - loadedAt);
    // The figures are out before the engines are torn down, whatever happens then.
    std::fflush(stdout);
    if (!done) {
        std::fprintf(stderr, "bench_zap: gave up after %d s; engine status: %s\n", GiveUpMilliseconds / 1000,
                     qPrintable(engine.statusText()));
        return 1;
    }
    return 0;
}
