/*
 * Tests station loudness levelling at three levels: LoudnessCourse's arithmetic alone, MpvEngine's
 * loudness meter against ffmpeg's ebur128 filter, and StationLevelling driving real engines with
 * gains kept in a StationLibrary. Fixtures are short PCM loops made by pcmOf from a Wave function
 * and served by LoopbackStreamServer as WAV streams with no end. recordOutput switches an engine
 * to libmpv's pcm output so that what was played lands in a WAV file, which readOutput parses into
 * an Output for level checks. The end-to-end tests call startStation on the levelling before
 * setSource and play on the engine.
 */
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "LoudnessCourse.h"
#include "MpvEngine.h"
#include "StationLevelling.h"
#include "StationLibrary.h"
#include "TempDataDir.h"
#include "WaveTone.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace {

// Used both as ffmpeg's time limit and as the longest wait for an engine to start playing.
constexpr int WaitMs = 60000;
constexpr double ToneHz = 1000;

// One second of sound as a function of the sample's time in seconds, -1..1.
using Wave = std::function<double(double seconds)>;

Wave tone(double amplitude)
{
    // Worked: amplitude 0.0562 gives an RMS of 0.0562 / √2 ≈ 0.0397, about -28 dB, the level the
    // tests call -28 LUFS.
    return [amplitude](double t) { return amplitude * std::sin(2 * std::numbers::pi * ToneHz * t); };
}

// A fixture's sound: seconds of 16-bit mono PCM at the tone rate.
QByteArray pcmOf(const Wave &wave, double seconds)
{
    // Two bytes per 16-bit mono sample; the count is truncated, so a fraction of a sample is
    // dropped.
    const int samples = int(seconds * ToneSampleRate);
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    // Clamping before scaling by 32767 keeps every value inside qint16; for example 0.5 becomes
    // lround(16383.5) = 16384.
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(qint16(std::lround(std::clamp(wave(double(i) / ToneSampleRate), -1.0, 1.0) * 32767)),
                        pcm.data() + 2 * i);
    return pcm;
}

// A station at a known loudness: an endless WAV stream of its sound, again and again.
struct Fixture {
    QByteArray sound;  // one turn of it

    std::unique_ptr<LoopbackStreamServer> serve() const
    {
        // The header's data size is the largest 32-bit value, so the WAV announces no end.
        return std::make_unique<LoopbackStreamServer>("audio/wav", waveHeader(0xFFFFFFFF), sound, ToneBytesPerSecond);
    }
};

Fixture toneStation(double amplitude)
{
    return {pcmOf(tone(amplitude), 1)};
}

// A tone of two seconds, then four of silence: only the tone counts.
Fixture stationWithSilences(double amplitude)
{
    return {pcmOf(tone(amplitude), 2) + pcmOf([](double) { return 0.0; }, 4)};
}

// A quieter programme of six seconds, then a louder one.
Fixture stationThatChangesLevel()
{
    // The loop lasts twelve seconds, so twelve seconds of measuring hear both programmes once.
    return {pcmOf(tone(0.08), 6) + pcmOf(tone(0.2), 6)};
}

Fixture noiseStation(double amplitude)
{
    // A fixed seed gives every run the same noise; the generator and distribution are shared by
    // every copy of the lambda.
    auto random = std::make_shared<std::mt19937>(36);
    auto uniform = std::make_shared<std::uniform_real_distribution<double>>(-amplitude, amplitude);
    return {pcmOf([random, uniform](double) { return (*uniform)(*random); }, 3)};
}

// A quiet tone with a full-scale click every second: any gain above 0 dB would clip
// the clicks without a limiter.
Fixture stationWithClicks()
{
    // The first 2 ms of each second are a 0.99 spike; the rest of the second is the 0.03 tone.
    return {pcmOf([](double t) { return std::fmod(t, 1.0) < 0.002 ? 0.99 : tone(0.03)(t); }, 1)};
}

// The loudness of what the engine heard in the first seconds, by ffmpeg's own meter.
double referenceLoudness(const Fixture &fixture, double seconds)
{
    QByteArray sound;
    // Repeats the loop until it covers the seconds heard, then cuts to exactly that many samples,
    // so the reference covers the stretch the engine measured from its start.
    while (sound.size() < seconds * ToneBytesPerSecond)
        sound += fixture.sound;
    sound.truncate(qsizetype(seconds * ToneSampleRate) * 2);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("fixture.wav")));
    // A NAN result makes the caller's comparison false, since every comparison with NaN is false,
    // so the test fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(waveHeader(quint32(sound.size())) + sound) < 0)
        return NAN;
    file.close();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostats"), QStringLiteral("-i"), file.fileName(),
                                           QStringLiteral("-af"), QStringLiteral("ebur128"), QStringLiteral("-f"),
                                           QStringLiteral("null"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(WaitMs))
        return NAN;
    // Picks the Integrated loudness value out of the summary that ebur128 prints on ffmpeg's
    // standard error.
    const QRegularExpression summary(QStringLiteral("Integrated loudness:\\s*I:\\s*(-?[0-9.]+) LUFS"));
    const QRegularExpressionMatch match = summary.match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() : NAN;
}

// What reached the sound output, read back from the WAV file libmpv's pcm output wrote.
struct Output {
    QList<double> samples;  // the first channel
    int rate = 0;

    double peak() const
    {
        double peak = 0;
        for (double sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // From the first sound on: for a 1 kHz tone the mean square in dB is its loudness in LUFS.
    double loudness(double fromSecond, double seconds) const
    {
        // Counting starts at the first sample above the silence threshold, so output latency and
        // leading silence do not lower the level.
        const qsizetype start = firstSound() + qsizetype(fromSecond * rate);
        // If start lies past the end, the count is zero or negative and the result is NAN.
        const qsizetype count = std::min(qsizetype(seconds * rate), samples.size() - start);
        double sum = 0;
        for (qsizetype i = start; i < start + count; ++i)
            sum += samples[i] * samples[i];
        return count > 0 ? 10 * std::log10(sum / double(count)) : NAN;
    }
    // The level that half of the samples stay below.
    double medianLevel() const
    {
        QList<double> levels;
        for (double sample : samples)
            levels.append(std::abs(sample));
        // Partially sorts so the middle element is in place; for an even size this takes the upper
        // of the two middle values.
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        return levels.isEmpty() ? 0 : levels[levels.size() / 2];
    }
    qsizetype firstSound() const
    {
        for (qsizetype i = 0; i < samples.size(); ++i) {
            // 0.0001 is -80 dBFS; anything at or below it counts as silence.
            if (std::abs(samples[i]) > 0.0001)
                return i;
        }
        // When every sample is silent, returns the size, which leaves loudness no samples to
        // count.
        return samples.size();
    }
};

Output readOutput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Searches the bytes for the chunk ids rather than walking the chunks; "data" is looked for
    // only after "fmt ".
    const qsizetype fmt = bytes.indexOf("fmt ");
    const qsizetype data = bytes.indexOf("data", fmt);
    if (fmt < 0 || data < 0)
        return {};
    const auto le16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    // Offsets follow the WAV fmt chunk, counted from its id: format tag at 8, channels at 10,
    // sample rate at 12, bits per sample at 22.
    quint16 format = le16(fmt + 8);
    const int channels = le16(fmt + 10);
    const int bits = le16(fmt + 22);
    // 0xFFFE is WAVE_FORMAT_EXTENSIBLE; the actual format tag is then the first two bytes of the
    // sub-format GUID, at offset 32.
    if (format == 0xFFFE)
        format = le16(fmt + 32);
    Output output;
    output.rate = int(qFromLittleEndian<quint32>(bytes.constData() + fmt + 12));
    const int frameBytes = channels * bits / 8;
    // Samples start after the data chunk's id and size. The loop steps one whole frame at a time
    // and keeps only the first channel. frameBytes > 0 stops a zero-channel header from looping
    // forever.
    for (qsizetype at = data + 8; frameBytes > 0 && at + frameBytes <= bytes.size(); at += frameBytes) {
        // Only 32-bit float and 16-bit integer PCM are read, with integers divided by 32768 into
        // -1..1; any other format leaves samples empty.
        if (format == 3 && bits == 32)
            output.samples.append(qFromLittleEndian<float>(bytes.constData() + at));
        else if (format == 1 && bits == 16)
            output.samples.append(qFromLittleEndian<qint16>(bytes.constData() + at) / 32768.0);
    }
    return output;
}

// An engine whose sound goes to a file instead of a device.
void recordOutput(MediaEngine &engine, const QString &path)
{
    // Every test here sets this before the engine plays and reads the file only after stop.
    engine.setOption("ao", "pcm");
    engine.setOption("ao-pcm-file", path.toUtf8());
}

bool waitUntilPlaying(const MediaEngine &engine)
{
    // qWaitFor keeps processing events while it polls and returns false on timeout, which the
    // caller's QVERIFY turns into a failure.
    return QTest::qWaitFor([&engine] { return engine.state() == EngineState::Playing; }, WaitMs);
}

} // namespace

// Every station equally loud: the loudness measured as a station plays through the real
// engine, the gain that brings it to the target reached smoothly and applied from the first
// sound of the next play, under a limiter; switched off, the sound as it always was.
class TestStationLevelling : public QObject
{
    Q_OBJECT

private slots:
    void courseHeadsForTheTarget_data()
    {
        QTest::addColumn<std::optional<StationGain>>("known");
        QTest::addColumn<double>("lufs");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("wanted");

        const std::optional<StationGain> none;
        // The rows imply a target of -18 LUFS: -28 needs +10, and -8 needs -10.
        QTest::newRow("a quiet station never heard") << none << -28.0 << 10.0 << 10.0;
        QTest::newRow("a loud one") << none << -8.0 << 10.0 << -10.0;
        // -45 would need +27 and is cut to +12; in the next row, 9 would need -27 and is cut to
        // -24.
        QTest::newRow("at most +12 dB") << none << -45.0 << 10.0 << 12.0;
        QTest::newRow("at least -24 dB") << none << 9.0 << 10.0 << -24.0;
        // Under ten seconds of measurement, a station never heard stays at 0 dB.
        QTest::newRow("before 10 s nothing counts") << none << -28.0 << 9.9 << 0.0;
        // Learned gain 4 dB with no correction; 9.9 s does not count yet, so the learned gain
        // stands.
        QTest::newRow("a known station starts where it was") << std::optional<StationGain>({4.0, 0}) << -28.0 << 9.9
                                                             << 4.0;
        // 10 s of this play against what was learned before: 10 / (10 + 300) of the way.
        QTest::newRow("and follows a new programme slowly") << std::optional<StationGain>({4.0, 0}) << -28.0 << 10.0
                                                            << 4.0 + 6.0 * 10 / 310;
        // 300 / (300 + 300) is half the way from 4 to 10, which gives 7.
        QTest::newRow("halfway after five minutes") << std::optional<StationGain>({4.0, 0}) << -28.0 << 300.0 << 7.0;
        // The measurement is too short to count, so the result is the learned 4 plus the
        // correction 2.
        QTest::newRow("the listener's correction on top") << std::optional<StationGain>({4.0, 2}) << -28.0 << 9.0
                                                          << 6.0;
        // 11 + 5 = 16, cut to the +12 limit.
        QTest::newRow("within the range with it") << std::optional<StationGain>({11.0, 5}) << -28.0 << 9.0 << 12.0;
    }

    void courseHeadsForTheTarget()
    {
        QFETCH(std::optional<StationGain>, known);
        QFETCH(double, lufs);
        QFETCH(double, seconds);
        QFETCH(double, wanted);
        LoudnessCourse course(known);
        course.measured(lufs, seconds);
        // Tolerance for floating-point arithmetic.
        QVERIFY2(std::abs(course.wanted() - wanted) < 0.001, qPrintable(QString::number(course.wanted())));
    }

    void courseMovesAtMostThreeDecibelsASecond()
    {
        LoudnessCourse course;
        // -30 LUFS measured over ten seconds: 12 dB wanted, exactly at the upper limit.
        course.measured(-30, 10);
        double seconds = 0;
        // advance returns true while the applied gain still moves; the ten-second guard stops a
        // course that never arrives.
        while (course.advance(0.05)) {
            seconds += 0.05;
            QVERIFY(seconds < 10);
        }
        QCOMPARE(course.applied(), 12.0);
        // 12 dB at 3 dB a second takes four seconds, less one 50 ms step of slack.
        QVERIFY(seconds >= 12.0 / 3 - 0.05);
        // A nudge is on its way at the same pace.
        course.nudge(-1);
        QVERIFY(course.advance(0.1));
        // The nudge makes 11 dB wanted; 0.1 s at 3 dB a second moves 0.3 dB, from 12 to 11.7.
        QVERIFY(std::abs(course.applied() - 11.7) < 0.001);
        // The learned gain stays at the measured 12, and the nudge is kept apart as the
        // correction.
        QCOMPARE(course.learned(), std::optional<StationGain>({12.0, -1}));
    }

    void measuresLoudness_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::newRow("a loud tone") << toneStation(0.7);
        QTest::newRow("a quiet tone") << toneStation(0.01);
        QTest::newRow("long silences") << stationWithSilences(0.1);
        QTest::newRow("noise") << noiseStation(0.3);
        QTest::newRow("a change of level") << stationThatChangesLevel();
    }

    void measuresLoudness()
    {
        QFETCH(Fixture, fixture);
        // The server lives to the end of the test and keeps the stream up while the engine plays.
        const auto station = fixture.serve();
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        engine.setLevelling(true);
        engine.setSource(station->url());
        engine.play();
        QVERIFY(waitUntilPlaying(engine));
        QElapsedTimer heard;
        heard.start();
        // Twelve seconds pass the ten-second threshold and cover both halves of the level-change
        // loop.
        QTest::qWait(12000);
        const std::optional<double> measured = engine.measuredLoudness();
        QVERIFY(measured);
        // The reference is taken over the same time since Playing; ffmpeg and the engine must
        // agree within 1 LU.
        const double reference = referenceLoudness(fixture, heard.elapsed() / 1000.0);
        QVERIFY2(std::abs(*measured - reference) <= 1.0,
                 qPrintable(QStringLiteral("measured %1, the fixture %2").arg(*measured).arg(reference)));
    }

    void quietStationIsLevelledSmoothlyAndFromTheFirstSecondNextTime()
    {
        TempDataDir dir;
        QTemporaryDir outputs;
        const auto station = toneStation(0.0562).serve();  // -28 LUFS: +10 dB to the target
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        MpvEngine other(MpvEngine::AudioOutput::Null);
        StationLibrary memory(dir.path());
        StationLevelling levelling(engine, other, &memory);
        levelling.setOn(true);

        // startStation comes before setSource and play, as in every levelling test here.
        levelling.startStation(station->url(), engine);
        engine.setSource(station->url());
        engine.play();
        QVERIFY(waitUntilPlaying(engine));
        QElapsedTimer clock;
        clock.start();
        double before = levelling.appliedGain();
        qint64 beforeMs = 0;
        // Ten seconds to measure plus about 3.3 s of ramp for 10 dB at 3 dB a second, with room to
        // spare.
        while (clock.elapsed() < 18000) {
            QTest::qWait(20);
            const double gain = levelling.appliedGain();
            const qint64 nowMs = clock.elapsed();
            // One step of the levelling's own at most beyond the pace, for a late timer.
            QVERIFY2(gain - before <= LoudnessCourse::MaxDecibelsPerSecond * (nowMs - beforeMs + StationLevelling::StepMs) / 1000.0 + 0.01,
                     qPrintable(QStringLiteral("%1 dB to %2 dB in %3 ms").arg(before).arg(gain).arg(nowMs - beforeMs)));
            // On the way to a louder target, the gain only rises.
            QVERIFY(gain >= before);
            before = gain;
            beforeMs = nowMs;
        }
        // Within 1 dB of the +10 that brings -28 LUFS to the target.
        QVERIFY2(std::abs(levelling.appliedGain() - 10) <= 1, qPrintable(QString::number(levelling.appliedGain())));
        levelling.endStation();
        engine.stop();
        // endStation has kept the learned gain in the data directory's stationgains.dat.
        QVERIFY(dir.exists(QStringLiteral("stationgains.dat")));

        const QString second = outputs.filePath(QStringLiteral("second.wav"));
        MpvEngine recorded(MpvEngine::AudioOutput::Null);
        recordOutput(recorded, second);
        // A fresh StationLevelling over the same library, so the gain learned above is known
        // before the first sound.
        StationLevelling nextRun(recorded, other, &memory);
        nextRun.setOn(true);
        nextRun.startStation(station->url(), recorded);
        recorded.setSource(station->url());
        recorded.play();
        QVERIFY(waitUntilPlaying(recorded));
        // Three seconds of play give more than the two seconds of samples checked next.
        QTest::qWait(3000);
        recorded.stop();
        const Output output = readOutput(second);
        QVERIFY(output.samples.size() > 2 * output.rate);
        // Measured from the first sound: the first second is already near the target, so no ramp
        // up from 0 dB took place.
        const double firstSecond = output.loudness(0, 1);
        QVERIFY2(std::abs(firstSecond - LoudnessCourse::TargetLufs) <= 1.0, qPrintable(QString::number(firstSecond)));
    }

    // A file of known size is measured like a station, and its gain kept in a file of its own.
    void clipIsMeasuredButKeptApart()
    {
        TempDataDir dir;
        LoopbackHttpServer server;
        // Fifteen seconds of tone, served with its real size; the 12.5 s wait below passes the
        // ten-second threshold before the clip ends.
        const QByteArray sound = pcmOf(tone(0.0562), 15);  // -28 LUFS: +10 dB to the target
        LoopbackHttpServer::Reply clip;
        clip.body = waveHeader(quint32(sound.size())) + sound;
        clip.contentType = "audio/wav";
        server.setReply("/clip.wav", clip);
        const QByteArray link = server.url("/clip.wav");
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        MpvEngine other(MpvEngine::AudioOutput::Null);
        StationLibrary memory(dir.path());
        StationLevelling levelling(engine, other, &memory);
        levelling.setOn(true);
        levelling.startStation(link, engine);
        engine.setSource(link);
        engine.play();
        QVERIFY(waitUntilPlaying(engine));
        QTest::qWait(12500);
        QVERIFY(engine.playsSizedFile());
        levelling.endStation();
        // A clip's gain goes to clipgains.dat and not to the stations' file.
        QVERIFY(!dir.exists(QStringLiteral("stationgains.dat")));
        // A new library on the same directory reads the gain back from what was written.
        const std::optional<StationGain> kept = StationLibrary(dir.path()).gainFor(link);
        QVERIFY(kept);
        QVERIFY2(std::abs(kept->learned - 10) <= 1, qPrintable(QString::number(kept->learned)));
        // The link is stored percent-encoded.
        QVERIFY(dir.read(QStringLiteral("clipgains.dat")).contains(link.toPercentEncoding()));
    }

    void neverClips()
    {
        TempDataDir dir;
        QTemporaryDir outputs;
        const auto station = stationWithClicks().serve();
        // Seeds a learned +12 dB with no correction for this station, so the full gain applies
        // from the first sound. The fields are tab-separated, followed by the percent-encoded
        // link.
        dir.write(QStringLiteral("stationgains.dat"), "12.0\t0\t" + station->url().toPercentEncoding() + '\n');
        const QString path = outputs.filePath(QStringLiteral("clicks.wav"));
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        MpvEngine other(MpvEngine::AudioOutput::Null);
        recordOutput(engine, path);
        StationLibrary memory(dir.path());
        StationLevelling levelling(engine, other, &memory);
        levelling.setOn(true);
        levelling.startStation(station->url(), engine);
        engine.setSource(station->url());
        engine.play();
        QVERIFY(waitUntilPlaying(engine));
        QTest::qWait(3000);
        engine.stop();
        const Output output = readOutput(path);
        QVERIFY(output.samples.size() > 2 * output.rate);
        // The tone got its +12 dB (half of a sine's samples stay below 0.71 of its peak), the
        // clicks were held at the limiter's -1 dBFS.
        const double toneLevel = 0.03 * std::pow(10, 12 / 20.0) * std::sin(std::numbers::pi / 4);
        // Worked: 0.03 × 3.98 × 0.707 ≈ 0.0845; the median must lie within 1 dB of it.
        QVERIFY2(std::abs(20 * std::log10(output.medianLevel() / toneLevel)) <= 1.0,
                 qPrintable(QStringLiteral("%1 against %2").arg(output.medianLevel()).arg(toneLevel)));
        // -1 dBFS is about 0.891, and 0.9 leaves a little room above it; a click of 0.99 raised by
        // 12 dB would reach about 3.9.
        QVERIFY2(output.peak() <= 0.9, qPrintable(QString::number(output.peak())));
    }

    void offLeavesTheSoundUntouched_data()
    {
        QTest::addColumn<bool>("switchedOnBefore");
        QTest::newRow("never switched on") << false;
        QTest::newRow("switched off again") << true;
    }

    void offLeavesTheSoundUntouched()
    {
        QFETCH(bool, switchedOnBefore);
        TempDataDir dir;
        QTemporaryDir outputs;
        const Fixture fixture = toneStation(0.3);
        const auto station = fixture.serve();
        // A stored -8 dB that, if applied, would change the samples.
        dir.write(QStringLiteral("stationgains.dat"), "-8.0\t0\t" + station->url().toPercentEncoding() + '\n');
        const QString path = outputs.filePath(QStringLiteral("off.wav"));
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        MpvEngine other(MpvEngine::AudioOutput::Null);
        recordOutput(engine, path);
        StationLibrary memory(dir.path());
        StationLevelling levelling(engine, other, &memory);
        // The second row turns levelling on and off again before the station starts, so the off
        // state after being on is checked too.
        if (switchedOnBefore) {
            levelling.setOn(true);
            levelling.setOn(false);
        }
        levelling.startStation(station->url(), engine);
        engine.setSource(station->url());
        engine.play();
        QVERIFY(waitUntilPlaying(engine));
        QTest::qWait(2000);
        // An empty "af" property means no audio filter on the engine.
        QCOMPARE(engine.propertyText("af"), QByteArray());
        engine.stop();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The station's own samples, bit for bit.
        QVERIFY(written.size() > ToneBytesPerSecond);
        // Half a second, taken a quarter second into the loop, must appear byte for byte in the
        // output. Since the loop repeats, unaltered output always contains it, and any gain or
        // filter would change those bytes.
        QVERIFY(written.contains(fixture.sound.sliced(ToneBytesPerSecond / 4, ToneBytesPerSecond / 2)));
    }
};

QTEST_GUILESS_MAIN(TestStationLevelling)
#include "test_station_levelling.moc"
