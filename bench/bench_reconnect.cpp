// Reconnect gap: how long a live stream whose server went away stays silent once the server
// serves again, beyond the wait that the engine's back-off calls for.
//
// The test stream server runs inside, on a thread of its own, and the engine plays one of its
// streams as the player does, into the system's audio output (scripts/run-benchmarks starts a
// silent sound server). In each round the server goes away: it cuts the listener and refuses
// connections. Once the engine has played what it had cached and reports that it waits to
// reconnect, the server stays away for the round's time and then listens again; the engine's
// next attempt after that gets the stream back. The rounds' times put that attempt at
// different steps of the back-off. Each round starts with a fresh play, so that its back-off
// starts with the first wait.
//
// The moments: "back" is when the server listens again; "due" is when the back-off wait
// before the attempt that succeeded was over (the engine reported the wait's start; the wait
// is the schedule's); "sound" is the first audio after that attempt, taken from the core's own
// log. A stream that libmpv's network plays is loaded again: its sound is the load's "starting
// audio playback", timed after its loadfile line, which the engine reports at once as
// "Connecting...". A stream on the player's own connection goes on in the same file: its sound
// is the core's "restarting audio after underrun" after the server was back, on the core's
// clock tied to the harness's by the stop command that ends the round. The gap is sound -
// back; of it, due - back is the back-off's own waiting, and the rest, sound - max(back, due),
// is what the budget bounds.
//
// Standard error gets one line per round; standard output one line per round,
// "round N step K outage-ms O gap-ms G wait-ms W beyond-wait-ms B", then the median and the
// largest beyond-wait figure as "beyond-wait-median-ms" and "beyond-wait-max-ms".
#include "EventLoopWait.h"
#include "MpvEngine.h"
#include "MpvLogWatch.h"
#include "ProcessClock.h"
#include "ReconnectSchedule.h"
#include "StreamServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>

namespace {

constexpr int GiveUpMilliseconds = 30'000;
// How long the server stays away after the engine noticed: the attempts after 0.5, 1, 2, 4
// and 8 s of waiting each get their turn.
constexpr int OutagesMs[] = {200, 800, 1200, 2500, 4000, 6000, 9000};

struct Report {
    double at;
    QString text;
    int attempt;
};

// Runs work on the server's thread and waits for it.
void onServerThread(QObject &serverContext, const std::function<void()> &work)
{
    QMetaObject::invokeMethod(&serverContext, work, Qt::BlockingQueuedConnection);
}

// One round's figures; a step of -1 when the round could not be measured.
struct Round {
    int step = -1;
    double gapMs = 0;
    double waitMs = 0;
    double beyondWaitMs = 0;
};

// What the reports and the core's log say of one round, the server back at backAt. loadsBefore
// is the number of loads the core had logged when the server went away; coreToHarnessMs turns
// the core's clock into the harness's.
Round measure(const QList<Report> &reports, const MpvLogWatch &coreLog, double backAt, qsizetype loadsBefore,
              double coreToHarnessMs)
{
    const auto connecting = std::find_if(reports.crbegin(), reports.crend(),
                                         [](const Report &r) { return r.text == QLatin1String("Connecting..."); });
    if (connecting == reports.crend())
        return {};
    const int step = connecting->attempt;
    const auto waitStart = std::find_if(reports.cbegin(), reports.cend(), [step](const Report &r) {
        return r.attempt == step && r.text.startsWith(QLatin1String("Reconnecting in"));
    });
    if (waitStart == reports.cend())
        return {};
    const QList<double> loads = coreLog.times(MpvLogWatch::Load);
    double soundAt = 0;
    if (loads.size() > loadsBefore) {
        const double loadCore = loads.last();
        const QList<double> sounds = coreLog.times(MpvLogWatch::FirstAudio);
        const auto sound = std::find_if(sounds.cbegin(), sounds.cend(), [loadCore](double s) { return s >= loadCore; });
        if (sound == sounds.cend())
            return {};
        soundAt = connecting->at + (*sound - loadCore) * 1000.0;
    } else {
        const QList<double> resumes = coreLog.times(MpvLogWatch::AudioAfterUnderrun);
        const auto resume = std::find_if(resumes.cbegin(), resumes.cend(), [&](double r) {
            return r * 1000.0 + coreToHarnessMs >= backAt;
        });
        if (resume == resumes.cend())
            return {};
        soundAt = *resume * 1000.0 + coreToHarnessMs;
    }
    const double dueAt = waitStart->at + ReconnectSchedule::waitMilliseconds(step);
    Round round;
    round.step = step;
    round.gapMs = soundAt - backAt;
    round.waitMs = std::max(0.0, dueAt - backAt);
    round.beyondWaitMs = soundAt - std::max(backAt, dueAt);
    return round;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (argc > 2) {
        std::fprintf(stderr, "Usage: bench_reconnect [PATH]\n"
                             "Measures the gap a dropped stream of the test stream server leaves;\n"
                             "PATH is one of its endless streams, /burst.mp3 by default.\n");
        return 2;
    }
    const QByteArray path = argc == 2 ? QByteArray(argv[1]) : QByteArray("/burst.mp3");
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir work;
    QString errorText;
    TestMedia media = MakeTestMedia(work.path(), {}, errorText);
    if (media.mp3.isEmpty()) {
        std::fprintf(stderr, "bench_reconnect: %s\n", qPrintable(errorText));
        return 1;
    }
    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    StreamServer *server = nullptr;
    onServerThread(serverContext, [&] {
        server = new StreamServer(std::move(media));
        if (!server->listen(0)) {
            delete server;
            server = nullptr;
        }
    });
    const auto endServer = [&] {
        onServerThread(serverContext, [&] { delete server; });
        serverThread.quit();
        serverThread.wait();
    };
    if (!server) {
        endServer();
        std::fprintf(stderr, "bench_reconnect: the stream server cannot listen\n");
        return 1;
    }
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server->port()) + path;

    int failures = 0;
    QList<double> beyondWait;
    {
        MpvEngine engine(MpvEngine::AudioOutput::System);
        const QString logPath = work.filePath(QStringLiteral("mpv.log"));
        engine.setOption("log-file", logPath.toLocal8Bit());
        engine.setOption("msg-level", "all=v,cplayer=debug");
        const MpvLogWatch coreLog(logPath, [](MpvLogWatch::Moment) {});
        QList<Report> reports;
        QObject::connect(&engine, &MediaEngine::statusChanged, &application, [&] {
            reports.append({MonotonicMilliseconds(), engine.statusText(), engine.reconnectAttempt()});
        });
        const auto lastIs = [&](const char *text) {
            return !reports.isEmpty() && reports.last().text.startsWith(QLatin1String(text));
        };

        int number = 0;
        for (const int outageMs : OutagesMs) {
            ++number;
            engine.setSource(url);
            engine.play();
            if (!WaitFor([&] { return lastIs("Playing"); }, GiveUpMilliseconds)) {
                std::fprintf(stderr, "bench_reconnect: round %d: the stream did not play: %s\n", number,
                             qPrintable(engine.statusText()));
                ++failures;
                continue;
            }
            WaitFor([] { return false; }, 1000);
            reports.clear();
            const qsizetype loadsBefore = coreLog.times(MpvLogWatch::Load).size();
            const qsizetype emptyCachesBefore = coreLog.times(MpvLogWatch::CacheEmpty).size();
            onServerThread(serverContext, [&] { server->interrupt(); });
            // The player's own connection reports the drop at once, while the core still plays
            // what it has cached: the outage counts from the silence on.
            const bool dropped = WaitFor([&] {
                return lastIs("Reconnecting in") && coreLog.times(MpvLogWatch::CacheEmpty).size() > emptyCachesBefore;
            }, GiveUpMilliseconds);
            const double droppedAt = MonotonicMilliseconds();
            WaitFor([&] { return MonotonicMilliseconds() >= droppedAt + outageMs; }, outageMs + 1000);
            double backAt = 0;
            onServerThread(serverContext, [&] { backAt = server->resume(); });
            // In the same file the core reports that it plays on before its sound output has
            // taken the new sound: the round ends once it has.
            const qsizetype resumesBefore = coreLog.times(MpvLogWatch::AudioAfterUnderrun).size();
            const bool back = dropped && WaitFor([&] {
                const bool soundAgain = coreLog.times(MpvLogWatch::Load).size() > loadsBefore
                    || coreLog.times(MpvLogWatch::AudioAfterUnderrun).size() > resumesBefore;
                return lastIs("Playing") && soundAgain
                    && std::any_of(reports.cbegin(), reports.cend(),
                                   [](const Report &r) { return r.text == QLatin1String("Connecting..."); });
            }, GiveUpMilliseconds);
            const qsizetype stopsBefore = coreLog.times(MpvLogWatch::Stop).size();
            const double stoppedAt = MonotonicMilliseconds();
            engine.stop();
            const auto measured = [&] {
                const QList<double> stops = coreLog.times(MpvLogWatch::Stop);
                if (stops.size() <= stopsBefore)
                    return Round();
                return measure(reports, coreLog, backAt, loadsBefore, stoppedAt - stops.last() * 1000.0);
            };
            // The core's log is read as it is written: its last lines come a moment later.
            const Round round = back && WaitFor([&] { return measured().step >= 0; }, 2000) ? measured() : Round();
            if (round.step < 0) {
                std::fprintf(stderr, "bench_reconnect: round %d: the stream did not come back: %s\n", number,
                             qPrintable(engine.statusText()));
                ++failures;
                continue;
            }
            std::printf("round %d step %d outage-ms %d gap-ms %.1f wait-ms %.1f beyond-wait-ms %.1f\n", number,
                        round.step, outageMs, round.gapMs, round.waitMs, round.beyondWaitMs);
            std::fprintf(stderr, "round %d: back after %d ms, the attempt after wait %d: %.1f ms of silence, "
                                 "%.1f ms of them beyond the wait\n",
                         number, outageMs, round.step, round.gapMs, round.beyondWaitMs);
            beyondWait.append(round.beyondWaitMs);
        }
    }
    endServer();
    if (!beyondWait.isEmpty()) {
        std::printf("beyond-wait-median-ms %.1f\nbeyond-wait-max-ms %.1f\n", median(beyondWait),
                    *std::max_element(beyondWait.cbegin(), beyondWait.cend()));
    }
    return failures == 0 ? 0 : 1;
}
