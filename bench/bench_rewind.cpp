// Going back in a live station and replaying a past programme, ear to ear, for the player's own
// engine and for mpv on the same streams in the same run. The live station is on 127.0.0.1 and
// its tone changes every second, so the moment of its stream that is heard can be told from
// the sound; the sound server's output is recorded and each command timed until the tone it
// brings is heard at half its strength:
//   back 10 s     the engine's seekBy(-10 s) in what it keeps / mpv's "seek -10" in its cache,
//                 until a tone of the past is heard (neither the second heard nor the next);
//   resume        after 1.5 s of pause, until a tone is heard again (the one paused);
//   replay        a programme of an hour ago chosen: its archive link made from the channel's
//                 template and played (a sized MP3 of the tone, from its start) / mpv, tuned,
//                 sent "loadfile" with the same link, until the archive's first tone is heard.
// A move that lands more than a second away from where it should is said on the error output.
// Needs a sound server whose default output is recorded by parec (a null sink will do) and
// ffmpeg. Prints one line per figure and round, "rewind-player-back-ms 123.4"; usage:
// bench_rewind [ROUNDS]
#include "CatchupLink.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"
#include "MpvPeer.h"
#include "ProcessClock.h"
#include "SteppedTone.h"
#include "ToneListener.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <clocale>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

constexpr double HearingTimeoutMs = 4000;
// What is kept before the first move back: more than the ten seconds asked for.
constexpr int FillMs = 13000;
constexpr int PauseMs = 1500;
// The archive of a programme: a minute of the tone, from its first step.
constexpr int ArchiveSeconds = 60;

// The GUI thread goes on with its events (the engine's) while the harness waits.
void waitMs(int milliseconds)
{
    const double until = MonotonicMilliseconds() + milliseconds;
    while (MonotonicMilliseconds() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

template <typename Result>
Result await(std::future<Result> future)
{
    while (future.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.get();
}

int stepAfter(int step, int seconds)
{
    return ((step + seconds) % SteppedToneSteps + SteppedToneSteps) % SteppedToneSteps;
}

// The tone's steps lie 100 Hz apart, and a window of 10 ms holds whole periods of each: a
// steady tone reads as nothing at the others. Where one tone changes into another, the click
// reaches every step for about a window's length; a tone is heard once it holds at least half
// its strength (the tones come out at about 0.48 of full scale) for longer than that.
constexpr double HalfStrength = 0.24;
constexpr double SteadyMs = 50;
constexpr double HopMs = 2;

struct Heard {
    double at = -1;  // when the tone reached half its strength, on the listener's clock
    int step = -1;
};

// The first tone that `wanted` takes heard after the moment.
Heard heardAfter(const ToneListener &ear, double moment, const std::function<bool(int)> &wanted)
{
    return await(std::async(std::launch::async, [&] {
        std::vector<double> since(SteppedToneSteps, -1);
        for (double at = moment; at < moment + HearingTimeoutMs; at += HopMs) {
            ear.waitUntilRecorded(at + 10);
            for (int step = 0; step < SteppedToneSteps; ++step) {
                if (!wanted(step) || ear.amplitudeAt(SteppedToneHz(step), at) < HalfStrength) {
                    since[size_t(step)] = -1;
                    continue;
                }
                if (since[size_t(step)] < 0)
                    since[size_t(step)] = at;
                if (at - since[size_t(step)] >= SteadyMs)
                    return Heard{since[size_t(step)], step};
            }
        }
        return Heard{};
    }));
}

Heard anyHeardAfter(const ToneListener &ear, double moment)
{
    return heardAfter(ear, moment, [](int) { return true; });
}

// Waits until the next step begins to be heard and a fifth of it has passed, so that a
// command falls early in a second of the stream: the tone it asks for then lasts long enough
// to be heard steadily. Returns that step; -1 when the sound stopped.
int earlyInAStep(const ToneListener &ear)
{
    const Heard now = anyHeardAfter(ear, MonotonicMilliseconds() - 200);
    if (now.step < 0)
        return -1;
    const Heard next = heardAfter(ear, now.at + SteadyMs, [&now](int step) { return step != now.step; });
    if (next.step < 0)
        return -1;
    waitMs(int(next.at + 200 - MonotonicMilliseconds()));
    return next.step;
}

// What a player is asked to do; each returns the moment just before the command went out.
struct Controls {
    std::function<double()> back;
    std::function<double()> forward;  // 10 s
    std::function<double()> pause;
    std::function<double()> resume;
};

void print(const char *figure, double value)
{
    std::printf("%s %.1f\n", figure, value);
    std::fflush(stdout);
}

// The time from a command to the first sound heard after it, or a word that none came.
void printHeard(const ToneListener &ear, double commanded, const char *figure, const char *player)
{
    const Heard heard = anyHeardAfter(ear, commanded);
    if (heard.step >= 0)
        print(figure, heard.at - commanded);
    else
        std::fprintf(stderr, "%s: the replay was not heard\n", player);
}

// Back 10 s (and forward again) and pause-resume in turn, `rounds` times each, on a station
// that plays already.
void measureLive(const ToneListener &ear, const Controls &controls, const QByteArray &who, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        int step = earlyInAStep(ear);
        if (step < 0) {
            std::fprintf(stderr, "%s: the station is not heard\n", who.constData());
            return;
        }
        // The first sound of the past: neither the second heard nor the next one.
        const double backAt = controls.back();
        const Heard back = heardAfter(ear, backAt, [step](int heard) { return heard != step && heard != stepAfter(step, 1); });
        if (back.step < 0)
            std::fprintf(stderr, "%s: back 10 s was not heard\n", who.constData());
        else
            print(("rewind-" + who + "-back-ms").constData(), back.at - backAt);
        if (back.step >= 0 && std::abs(StepsBetween(stepAfter(step, -10), back.step)) > 1)
            std::fprintf(stderr, "%s: back 10 s went to step %d from %d\n", who.constData(), back.step, step);
        // Forward again, so that every round finds the ten seconds it goes back kept.
        waitMs(300);
        controls.forward();

        step = earlyInAStep(ear);
        if (step < 0)
            return;
        controls.pause();
        waitMs(PauseMs);
        const double resumeAt = controls.resume();
        const Heard again = anyHeardAfter(ear, resumeAt);
        if (again.step < 0)
            std::fprintf(stderr, "%s: the resume was not heard\n", who.constData());
        else
            print(("rewind-" + who + "-resume-ms").constData(), again.at - resumeAt);
        if (again.step >= 0 && std::abs(StepsBetween(step, again.step)) > 1)
            std::fprintf(stderr, "%s: resumed at step %d, paused at %d\n", who.constData(), again.step, step);
        waitMs(1000);
    }
}

void waitUntilHeard(const ToneListener &ear)
{
    anyHeardAfter(ear, MonotonicMilliseconds());
}

void measureEngine(const ToneListener &ear, const QByteArray &station, int rounds)
{
    QTemporaryDir cache;
    MpvEngine engine;
    engine.setTimeshift(1, cache.path());
    engine.setSource(station);
    engine.play();
    waitUntilHeard(ear);
    waitMs(FillMs);
    measureLive(ear,
                {[&] { const double at = MonotonicMilliseconds(); engine.seekBy(-10000); return at; },
                 [&] { const double at = MonotonicMilliseconds(); engine.seekBy(10000); return at; },
                 [&] { const double at = MonotonicMilliseconds(); engine.pause(); return at; },
                 [&] { const double at = MonotonicMilliseconds(); engine.resume(); return at; }},
                "player", rounds);
    engine.stop();
    waitMs(500);
}

void measureMpv(const ToneListener &ear, const QByteArray &station, int rounds)
{
    // Its cache on, as it comes for a network stream, so that it can seek back in it.
    MpvPeer mpv({"--cache=yes", "--force-seekable=yes"});
    if (!mpv.waitUntilReady(10000)) {
        std::fprintf(stderr, "mpv did not start\n");
        return;
    }
    mpv.load(station);
    waitUntilHeard(ear);
    waitMs(FillMs);
    measureLive(ear,
                {[&] { return mpv.send(QJsonArray{"seek", -10, "relative"}); },
                 [&] { return mpv.send(QJsonArray{"seek", 10, "relative"}); },
                 [&] { return mpv.send(QJsonArray{"set_property", "pause", true}); },
                 [&] { return mpv.send(QJsonArray{"set_property", "pause", false}); }},
                "mpv", rounds);
    mpv.send(QJsonArray{"stop"});
    waitMs(500);
}

// A programme that ended an hour ago on a channel whose archive is a template of the
// "default" kind; the link is made as the guide window's choice makes it.
QByteArray chooseProgramme(const QByteArray &archiveBase, qint64 now)
{
    CatchupFacts facts;
    facts.mode = CatchupFacts::Mode::Default;
    facts.source = archiveBase + "/archive/{utc}-{duration}.mp3";
    facts.days = 3;
    return CatchupLink("http://127.0.0.1/live", facts, {now - 7200, now - 3600, {}}, now).link;
}

void measureReplays(const ToneListener &ear, const QByteArray &archiveBase, qint64 now, int rounds)
{
    MpvEngine engine;
    MpvPeer mpv({"--cache=no", "--demuxer-lavf-probesize=2048", "--demuxer-lavf-analyzeduration=0.1"});
    const bool mpvReady = mpv.waitUntilReady(10000);
    for (int round = 0; round < rounds; ++round) {
        const double chosen = MonotonicMilliseconds();
        const QByteArray link = chooseProgramme(archiveBase, now);
        engine.setSource(link);
        engine.play();
        printHeard(ear, chosen, "replay-player-ms", "player");
        waitMs(300);
        engine.stop();
        waitMs(700);
        if (!mpvReady)
            continue;
        printHeard(ear, mpv.load(link), "replay-mpv-tuned-ms", "mpv");
        waitMs(300);
        mpv.send(QJsonArray{"stop"});
        waitMs(700);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    ToneListener ear;
    if (!ear.start()) {
        std::fprintf(stderr, "parec records nothing: no sound server?\n");
        return 1;
    }
    const QByteArray tone = SteppedToneMp3(SteppedToneSteps);
    const QByteArray archive = SteppedToneMp3(ArchiveSeconds);
    if (tone.isEmpty() || archive.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the tone\n");
        return 1;
    }
    LoopbackStreamServer station("audio/mpeg", QByteArray(), tone, SteppedToneMp3BytesPerSecond);
    LoopbackHttpServer archiveServer;
    LoopbackHttpServer::Reply programme;
    programme.body = archive;
    programme.contentType = "audio/mpeg";
    // The programme is chosen at the same moment in every round: one link, one answer.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray archiveBase = archiveServer.url("");
    archiveServer.setReply(QUrl::fromEncoded(chooseProgramme(archiveBase, now)).path().toUtf8(), programme);

    measureEngine(ear, station.url(), rounds);
    measureMpv(ear, station.url(), rounds);
    measureReplays(ear, archiveBase, now, rounds);
    return 0;
}
