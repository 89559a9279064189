// Levelling: what evening out the loudness costs and what it gives, with the real engine
// playing into the system's sound output (scripts/run-benchmarks starts a silent PulseAudio).
//
// Processor time: one radio station (an MP3 stream made by ffmpeg, served on 127.0.0.1 at its
// playing rate) is played for a while with levelling off and then on, in alternating rounds;
// the process's own processor time (user and system, libmpv's threads included) is taken over
// each round.
//
// Loudness at the output: two stations 20 dB apart (the same 1 kHz tone at -8 and -28 LUFS,
// both within reach of the gain's -24..+12 dB around the -18 LUFS target) are
// each played 25 s, as a listener zapping between them would, and then again; the second
// plays are recorded from the sound server's monitor with parec. For a 1 kHz tone the mean
// square in dB is its loudness in LUFS. The figures are the difference between the two
// second plays over their first 5 s and over their first second alone, the loudest sample,
// and the same difference with levelling off.
//
// Standard output: "cpu-off-ms", "cpu-on-ms", "cpu-ratio", "second-plays-difference-db",
// "first-second-difference-db", "peak-dbfs", "unlevelled-difference-db", a line each.
#include "EventLoopWait.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"
#include "StationLevelling.h"
#include "StationLibrary.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int Rate = 22050;
constexpr int CpuRounds = 3;
constexpr int CpuRoundMs = 20000;
constexpr int FirstPlayMs = 25000;
constexpr int RecordedMs = 6000;
constexpr int GiveUpMs = 30000;

QByteArray waveHeader()
{
    QByteArray header = "RIFF\xff\xff\xff\xffWAVEfmt ";
    const auto le = [&header](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header += char((value >> (8 * i)) & 0xff);
    };
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(Rate, 4);
    le(Rate * 2, 4);
    le(2, 2);
    le(16, 2);
    header += "data\xff\xff\xff\xff";
    return header;
}

QByteArray tonePcm(double amplitude)
{
    QByteArray pcm(Rate * 2, Qt::Uninitialized);
    for (int i = 0; i < Rate; ++i)
        qToLittleEndian(qint16(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 1000.0 * i / Rate))),
                        pcm.data() + 2 * i);
    return pcm;
}

// Ten seconds of music-like sound (a chord over pink noise) as a 128 kbit/s MP3 stream.
QByteArray radioMp3()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("anoisesrc=color=pink:amplitude=0.2:duration=10:sample_rate=44100"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("aevalsrc=0.2*sin(2*PI*220*t)+0.1*sin(2*PI*330*t):s=44100:d=10"),
                  QStringLiteral("-filter_complex"), QStringLiteral("amix=inputs=2,aformat=channel_layouts=stereo"),
                  QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k"),
                  QStringLiteral("-f"), QStringLiteral("mp3"), QStringLiteral("-")});
    ffmpeg.waitForFinished(GiveUpMs);
    return ffmpeg.readAllStandardOutput();
}

double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

bool playFor(MediaEngine &engine, int milliseconds)
{
    if (!WaitFor([&engine] { return engine.state() == EngineState::Playing; }, GiveUpMs))
        return false;
    WaitFor([] { return false; }, milliseconds);
    return true;
}

struct Recording {
    QList<double> samples;

    qsizetype firstSound() const
    {
        for (qsizetype i = 0; i < samples.size(); ++i) {
            if (std::abs(samples[i]) > 0.001)
                return i;
        }
        return samples.size();
    }
    double loudness(double seconds) const
    {
        const qsizetype start = firstSound();
        const qsizetype end = std::min(samples.size(), start + qsizetype(seconds * 44100));
        double sum = 0;
        for (qsizetype i = start; i < end; ++i)
            sum += samples[i] * samples[i];
        return end > start ? 10 * std::log10(sum / double(end - start)) : NAN;
    }
    double peak() const
    {
        double peak = 0;
        for (double sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

// The sound server's monitor while the station plays again.
Recording recordPlay(StationLevelling &levelling, MpvEngine &engine, const QByteArray &link)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                                          QStringLiteral("--raw")});
    parec.waitForStarted();
    WaitFor([] { return false; }, 300);
    levelling.startStation(link, engine);
    engine.setSource(link);
    engine.play();
    playFor(engine, RecordedMs);
    engine.stop();
    levelling.endStation();
    parec.terminate();
    parec.waitForFinished();
    const QByteArray raw = parec.readAllStandardOutput();
    Recording recording;
    for (qsizetype at = 0; at + 2 <= raw.size(); at += 2)
        recording.samples.append(qFromLittleEndian<qint16>(raw.constData() + at) / 32768.0);
    return recording;
}

void measureProcessorTime()
{
    LoopbackStreamServer station("audio/mpeg", {}, radioMp3(), 128000 / 8);
    MpvEngine engine;
    double off = 0;
    double on = 0;
    for (int round = 0; round < 2 * CpuRounds; ++round) {
        const bool levelling = round % 2 == 1;
        engine.setLevelling(levelling);
        engine.setSource(station.url());
        engine.play();
        if (!WaitFor([&engine] { return engine.state() == EngineState::Playing; }, GiveUpMs))
            return;
        const double before = processorMs();
        WaitFor([] { return false; }, CpuRoundMs);
        (levelling ? on : off) += processorMs() - before;
        engine.stop();
    }
    std::printf("cpu-off-ms %.0f\ncpu-on-ms %.0f\ncpu-ratio %.3f\n", off / CpuRounds, on / CpuRounds, on / off);
}

// The difference between the second plays of two stations 20 dB apart.
void measureOutputLoudness(bool levellingOn)
{
    LoopbackStreamServer loud("audio/wav", waveHeader(), tonePcm(0.5623), Rate * 2);
    LoopbackStreamServer quiet("audio/wav", waveHeader(), tonePcm(0.05623), Rate * 2);
    QTemporaryDir data;
    MpvEngine engine;
    MpvEngine spare(MpvEngine::AudioOutput::Null);
    StationLibrary library(data.path());
    StationLevelling levelling(engine, spare, &library);
    levelling.setOn(levellingOn);
    for (const LoopbackStreamServer *station : {&loud, &quiet}) {
        levelling.startStation(station->url(), engine);
        engine.setSource(station->url());
        engine.play();
        playFor(engine, FirstPlayMs);
    }
    engine.stop();
    levelling.endStation();
    const Recording loudAgain = recordPlay(levelling, engine, loud.url());
    const Recording quietAgain = recordPlay(levelling, engine, quiet.url());
    if (!levellingOn) {
        std::printf("unlevelled-difference-db %.2f\n", loudAgain.loudness(5) - quietAgain.loudness(5));
        return;
    }
    std::printf("second-plays-difference-db %.2f\nfirst-second-difference-db %.2f\npeak-dbfs %.2f\n",
                loudAgain.loudness(5) - quietAgain.loudness(5), loudAgain.loudness(1) - quietAgain.loudness(1),
                20 * std::log10(std::max(loudAgain.peak(), quietAgain.peak())));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    measureProcessorTime();
    measureOutputLoudness(true);
    measureOutputLoudness(false);
    std::fflush(stdout);
    return 0;
}
