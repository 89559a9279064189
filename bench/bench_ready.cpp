// The station kept ready beside a neighbour that sends as fast as the line allows: how many
// bytes the player takes from it, and what keeping it ready costs the processor.
//
//   bench_ready [SECONDS]
//
// Starts the test stream server (bench_stream_server, beside this program) and keeps its
// /flood.mp3 ready with the real engine for SECONDS (30 by default), nothing playing, as the
// player does beside the station it plays. The server tells the bytes of sound the player
// has read, once a second. Standard output gets:
//   ready-flood-bytes-per-second B          read over the whole time, from the request on
//   ready-flood-later-bytes-per-second L    read over the time's second half, the ring long full
//   ready-flood-stream-bytes-per-second R   the stream's own rate
//   ready-flood-cpu-percent C               this process's processor time, % of one core
//   ready-idle-cpu-percent I                the same over 10 s before, the engine alone
#include "EventLoopWait.h"
#include "MpvEngine.h"
#include "ProcessClock.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QProcess>

#include <sys/resource.h>

#include <clocale>
#include <cstdio>
#include <optional>

namespace {

constexpr int DefaultSeconds = 30;
constexpr int GiveUpMilliseconds = 60'000;
// The engine alone first, nothing kept ready: what the figure is to be compared with.
constexpr int IdleMilliseconds = 10'000;

double processorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Read {
    qint64 bytes;
    double at;
};

// The server's lines, as they come: where it listens, when the request came, and what the
// player read.
struct ServerLog {
    QByteArray url;
    double requestAt = -1;
    QList<Read> read;
    QByteArray pending;

    void take(QProcess &server)
    {
        pending += server.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> words = pending.first(end).split(' ');
            pending.remove(0, end + 1);
            if (words.size() == 3 && words[0] == "listening" && words[1] == "on")
                url = words[2];
            else if (words.size() == 3 && words[0] == "request" && words[1] == "/flood.mp3")
                requestAt = words[2].toDouble();
            else if (words.size() == 4 && words[0] == "read" && words[1] == "/flood.mp3")
                read.append({words[2].toLongLong(), words[3].toDouble()});
        }
    }

    // The first report at or after a moment; none when there is none yet.
    std::optional<Read> from(double at) const
    {
        for (const Read &r : read) {
            if (r.at >= at)
                return r;
        }
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    bool isNumber = true;
    const int seconds = argc == 2 ? QByteArray(argv[1]).toInt(&isNumber) : DefaultSeconds;
    if (argc > 2 || !isNumber || seconds < 2) {
        std::fprintf(stderr, "Usage: bench_ready [SECONDS]\n"
                             "Keeps a neighbour that sends as fast as it can ready for SECONDS (30):\n"
                             "the bytes a second the player reads and the processor time it costs.\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    ServerLog log;
    QObject::connect(&server, &QProcess::readyReadStandardOutput, &application, [&] { log.take(server); });
    server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_stream_server"), {"0"});
    if (!WaitFor([&] { return !log.url.isEmpty(); }, GiveUpMilliseconds)) {
        std::fprintf(stderr, "bench_ready: the stream server did not start\n");
        return 1;
    }

    bool keptReady = false;
    std::optional<Read> atEnd;
    double processorIdle = 0;
    double processorUsed = 0;
    {
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        // The share of a core this process takes over the next milliseconds.
        const auto processorOver = [](int milliseconds) {
            const double processorBefore = processorMilliseconds();
            const double startedAt = MonotonicMilliseconds();
            WaitFor([&] { return MonotonicMilliseconds() >= startedAt + milliseconds; }, milliseconds + 1000);
            return (processorMilliseconds() - processorBefore) / (MonotonicMilliseconds() - startedAt) * 100;
        };
        processorIdle = processorOver(IdleMilliseconds);
        const QByteArray link = log.url + "/flood.mp3";
        engine.keepReady(link, {}, {});
        processorUsed = processorOver(seconds * 1000);
        const double endedAt = MonotonicMilliseconds();
        // The server tells what was read while the connection stays.
        WaitFor([&] { return log.from(endedAt).has_value(); }, GiveUpMilliseconds);
        atEnd = log.from(endedAt);
        keptReady = engine.readyLink() == link;
    }
    server.terminate();
    server.waitForFinished();
    if (!keptReady || !atEnd || log.requestAt < 0) {
        std::fprintf(stderr, "bench_ready: the neighbour was not kept ready for the whole time\n");
        return 1;
    }
    const std::optional<Read> halfway = log.from((log.requestAt + atEnd->at) / 2);
    std::printf("ready-flood-bytes-per-second %.0f\n", double(atEnd->bytes) * 1000 / (atEnd->at - log.requestAt));
    std::printf("ready-flood-later-bytes-per-second %.0f\n",
                double(atEnd->bytes - halfway->bytes) * 1000 / (atEnd->at - halfway->at));
    std::printf("ready-flood-stream-bytes-per-second %d\n", Mp3BytesPerSecond);
    std::printf("ready-flood-cpu-percent %.2f\n", processorUsed);
    std::printf("ready-idle-cpu-percent %.2f\n", processorIdle);
    return 0;
}
