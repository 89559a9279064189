/*
 * Makes and recognises a test tone whose pitch steps once a second, so a test can tell which
 * second of a stream it hears. SteppedToneSource gives the lavfi expression and SteppedToneMp3
 * encodes it through the ffmpeg command. ListenForSteps adds an astats meter to an engine's audio
 * filters before play. HeardStep then polls readStep, which turns the meter's zero-crossing rate
 * into a frequency, and stepOfHz turns that frequency into a step.
 */
#include "SteppedTone.h"

#include "MpvEngine.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>

namespace {

constexpr int LowestHz = 400;
constexpr int StepHz = 100;
constexpr char MeterLabel[] = "steps";
// Quieter than this, nothing is heard.
constexpr double SilentDb = -40;

// The step of the tone at a frequency, from the rate at which its sound crosses zero.
int stepOfHz(double hertz)
{
    // Rounds to the nearest step and rejects a frequency more than a third of a step away, or
    // outside 0 to SteppedToneSteps - 1: 612 Hz rounds to 2, is 12 Hz off 600 and gives step 2;
    // 650 Hz rounds to 3 but is 50 Hz off 700, above 33.3, so -1.
    const int step = int(std::lround((hertz - LowestHz) / StepHz));
    if (step < 0 || step >= SteppedToneSteps || std::abs(hertz - SteppedToneHz(step)) > StepHz / 3.0)
        return -1;
    return step;
}

int readStep(const MpvEngine &engine)
{
    const QJsonObject figures =
        QJsonDocument::fromJson(engine.propertyText(QByteArray("af-metadata/") + MeterLabel)).object();
    const double rate = engine.propertyText("audio-params/samplerate").toDouble();
    const double level = figures.value(QStringLiteral("lavfi.astats.1.RMS_level")).toString().toDouble();
    const QString crossings = figures.value(QStringLiteral("lavfi.astats.1.Zero_crossings_rate")).toString();
    // With no sample rate yet, no crossing figure, or a level below SilentDb, there is nothing to
    // measure.
    if (rate <= 0 || crossings.isEmpty() || level < SilentDb)
        return -1;
    // A sine crosses zero twice per period, so crossings per sample times the sample rate, halved,
    // is its frequency: 0.02 crossings per sample at 44100 Hz gives 441 Hz.
    return stepOfHz(crossings.toDouble() * rate / 2);
}

} // namespace

int SteppedToneHz(int step)
{
    return LowestHz + StepHz * step;
}

QString SteppedToneSource()
{
    // mod(floor(t), steps) picks the pitch from the whole second, so second k plays LowestHz +
    // StepHz * (k mod SteppedToneSteps); the comma is escaped for the filter-graph parser.
    return QStringLiteral("aevalsrc='0.5*sin(2*PI*(%1+%2*mod(floor(t)\\,%3))*t)'")
        .arg(LowestHz)
        .arg(StepHz)
        .arg(SteppedToneSteps);
}

QByteArray SteppedToneMp3(int seconds)
{
    QProcess ffmpeg;
    // -write_xing 0 and -id3v2_version 0 leave out the header frame and the tag, and "-" sends the
    // MP3 to standard output, which is read once ffmpeg ends.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-f", "lavfi", "-i",
                  SteppedToneSource() + ":sample_rate=44100:duration=" + QString::number(seconds), "-c:a", "libmp3lame",
                  "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3", "-"});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

int StepsBetween(int from, int to)
{
    int steps = (to - from) % SteppedToneSteps;
    if (steps < 0)
        steps += SteppedToneSteps;
    // Wraps the difference into half a round either way: from 18 to 1 gives -17 % 20 = -17, plus
    // 20 is 3 forward; from 1 to 18 gives 17, above 10, so -3.
    return steps > SteppedToneSteps / 2 ? steps - SteppedToneSteps : steps;
}

void ListenForSteps(MpvEngine &engine)
{
    // The "steps" label lets readStep fetch the figures from af-metadata/steps; reset=2 restarts
    // the statistics every two frames, so the figures follow the current tone.
    engine.setOption("af", QByteArray("@") + MeterLabel + ":lavfi=[astats=metadata=1:reset=2]");
}

int HeardStep(const MpvEngine &engine, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    int last = -1;
    while (!deadline.hasExpired()) {
        const int step = readStep(engine);
        // A step counts only when two readings 50 ms apart agree, so a reading taken across a
        // change of tone is not returned.
        if (step >= 0 && step == last)
            return step;
        last = step;
        QTest::qWait(50);
    }
    return -1;
}
