#include "LiveStreamTap.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"
#include "SteppedTone.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>

namespace {

constexpr int WaitMs = 60000;
// A move or a resume is heard by then; the meter needs a few frames of the new sound.
constexpr int SettleMs = 400;
constexpr int ToneSeconds = SteppedToneSteps;

// What the recorder would get: every byte libmpv reads of what is kept, and where it moved.
class ReadBytes : public LiveStreamTap
{
public:
    void streamOpened(const QByteArray &, const QByteArray &) override {}
    void soundReceived(const QByteArray &bytes) override
    {
        std::lock_guard lock(m_mutex);
        m_runs.back() += bytes;
    }
    void titleReceived(const QByteArray &) override {}
    void streamInterrupted() override {}
    void streamMoved() override
    {
        std::lock_guard lock(m_mutex);
        m_runs.append(QByteArray());
    }
    void streamClosed() override {}

    // The bytes read between two moves, the first ones first.
    QList<QByteArray> runs() const
    {
        std::lock_guard lock(m_mutex);
        return m_runs;
    }

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> m_runs{QByteArray()};
};

// The tone's seconds as the station sends them to each listener, from its first byte.
QByteArray served(const QByteArray &tone, qsizetype size)
{
    QByteArray stream;
    while (stream.size() < size)
        stream += tone;
    return stream.first(size);
}

} // namespace

// Pausing a live station on the player's own connection and moving in what is kept of it,
// with the real engine and a station on 127.0.0.1 whose tone tells each second of its stream.
class TestTimeshiftPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_tone = SteppedToneMp3(ToneSeconds);
        QVERIFY2(!m_tone.isEmpty(), "ffmpeg encodes the tone");
    }

    void init()
    {
        m_cache = std::make_unique<QTemporaryDir>();
        m_station = std::make_unique<LoopbackStreamServer>("audio/mpeg", QByteArray(), m_tone, SteppedToneMp3BytesPerSecond);
        m_engine = std::make_unique<MpvEngine>(MpvEngine::AudioOutput::Null);
        m_engine->setTimeshift(1, m_cache->path());
        ListenForSteps(*m_engine);
    }

    void cleanup()
    {
        m_engine.reset();
        m_station.reset();
        m_cache.reset();
    }

    void pauseResumesAtTheMomentPaused();
    void movesBackForwardAndToLive();
    void stopWhilePausedStopsAndPlayPlaysLive();
    void nothingLostOrRepeatedAcrossTheSeam();
    void theOldestGoesFirst();
    void titlesFollowWhatIsHeard();
    void aCacheFolderThatCannotBeMadeKeepsOnlyMemory();
    void withoutTimeshiftNothingIsKept();

private:
    void playUntilStep(int step);
    // The step live is at now, as heard when the play was at live.
    int liveStep() const { return (m_liveStep + int(m_liveClock.elapsed() / 1000)) % SteppedToneSteps; }
    void verifyHeard(int expected, const char *what);

    QByteArray m_tone;
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<LoopbackStreamServer> m_station;
    std::unique_ptr<MpvEngine> m_engine;
    int m_liveStep = 0;
    QElapsedTimer m_liveClock;
};

// Plays live until the tone of the step is heard, and notes where live is.
void TestTimeshiftPlayback::playUntilStep(int step)
{
    m_engine->setSource(m_station->url());
    m_engine->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->statusText().startsWith(QLatin1String("Playing")), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(HeardStep(*m_engine) >= step, WaitMs);
    m_liveStep = HeardStep(*m_engine);
    m_liveClock.start();
}

// The step heard is the one expected, or its neighbour: the meter reads the sound a little
// before it is heard, and a second may end meanwhile.
void TestTimeshiftPlayback::verifyHeard(int expected, const char *what)
{
    QTest::qWait(SettleMs);
    const int heard = HeardStep(*m_engine);
    QVERIFY2(heard >= 0 && qAbs(StepsBetween(expected, heard)) <= 1,
             qPrintable(QStringLiteral("%1: heard step %2, expected %3")
                            .arg(QLatin1String(what))
                            .arg(heard)
                            .arg(expected % SteppedToneSteps)));
}

// A pause holds the sound and keeps the connection, which goes on being kept; resuming plays
// on from the second at which it was paused, behind live by the pause.
void TestTimeshiftPlayback::pauseResumesAtTheMomentPaused()
{
    playUntilStep(2);
    QVERIFY(m_engine->timeshift().canPause);
    QVERIFY(m_engine->timeshift().canSeek);
    QVERIFY(m_engine->timeshift().atLive);
    const int paused = HeardStep(*m_engine);
    QSignalSpy changed(m_engine.get(), &MediaEngine::timeshiftChanged);
    m_engine->pause();
    QCOMPARE(m_engine->statusText(), QStringLiteral("Paused"));
    QVERIFY(m_engine->timeshift().paused);
    QVERIFY(!m_engine->timeshift().atLive);
    QVERIFY(changed.count() >= 1);
    QTest::qWait(6000);
    QVERIFY2(m_engine->timeshift().behindLiveMs() >= 5500, qPrintable(QString::number(m_engine->timeshift().behindLiveMs())));

    m_engine->resume();
    verifyHeard(paused, "resumed");
    QVERIFY(m_engine->statusText().startsWith(QLatin1String("Playing")));
    QVERIFY(!m_engine->timeshift().paused);
    QCOMPARE(m_station->requestCount(), 1);
}

// Back five seconds is heard five seconds earlier; forward three from there, two seconds
// earlier than before; forward past live is live again.
void TestTimeshiftPlayback::movesBackForwardAndToLive()
{
    playUntilStep(8);
    int before = HeardStep(*m_engine);
    m_engine->seekBy(-5000);
    verifyHeard(before - 5 + SteppedToneSteps, "back five seconds");
    QVERIFY(!m_engine->timeshift().atLive);
    const qint64 behind = m_engine->timeshift().behindLiveMs();
    QVERIFY2(behind > 4000 && behind < 6500, qPrintable(QString::number(behind)));

    before = HeardStep(*m_engine);
    m_engine->seekBy(3000);
    verifyHeard(before + 3, "forward three seconds");
    QVERIFY(!m_engine->timeshift().atLive);

    m_engine->seekBy(60000);
    QVERIFY(m_engine->timeshift().atLive);
    verifyHeard(liveStep(), "forward past live");
    QCOMPARE(m_engine->timeshift().behindLiveMs(), 0);

    // From a pause, back to live plays live.
    m_engine->pause();
    QTest::qWait(3000);
    m_engine->backToLive();
    QVERIFY(!m_engine->timeshift().paused);
    verifyHeard(liveStep(), "back to live");
    QCOMPARE(m_station->requestCount(), 1);
}

// Stop is the stop it always was, paused or not; the next play is live.
void TestTimeshiftPlayback::stopWhilePausedStopsAndPlayPlaysLive()
{
    playUntilStep(1);
    m_engine->pause();
    m_engine->stop();
    QCOMPARE(m_engine->statusText(), QStringLiteral("Stopped"));
    QVERIFY(!m_engine->timeshift().canPause);
    QVERIFY(m_station->waitForOpenConnections(0, WaitMs));

    m_engine->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->statusText().startsWith(QLatin1String("Playing")), WaitMs);
    QVERIFY(!m_engine->timeshift().paused);
    QVERIFY(m_engine->timeshift().atLive);
    QTRY_VERIFY_WITH_TIMEOUT(HeardStep(*m_engine) >= 1, WaitMs);
}

// Memory holds two seconds of the stream, the rest goes to the file: a move back reads from
// the file, across into memory and on to what comes, every byte once in the order sent, and
// the tone goes on second by second.
void TestTimeshiftPlayback::nothingLostOrRepeatedAcrossTheSeam()
{
    m_engine->setKeptLimits({.windowMs = 60000, .memoryBytes = 32000, .blockBytes = 16000});
    auto read = std::make_shared<ReadBytes>();
    m_engine->setLiveStreamTap(read);
    playUntilStep(9);
    m_engine->seekBy(-8000);
    QTest::qWait(SettleMs);
    int last = HeardStep(*m_engine);
    QList<int> heard{last};
    for (QElapsedTimer listened; !listened.isValid() || listened.elapsed() < 6000; QTest::qWait(100)) {
        if (!listened.isValid())
            listened.start();
        const int step = HeardStep(*m_engine);
        if (step != last)
            heard.append(step);
        last = step;
    }
    for (qsizetype i = 1; i < heard.size(); ++i)
        QVERIFY2(StepsBetween(heard[i - 1], heard[i]) == 1, qPrintable(QStringLiteral("steps heard: %1").arg(
                                                                 QString::number(heard[i - 1]) + u' ' + QString::number(heard[i]))));
    QVERIFY(heard.size() >= 5);
    m_engine->stop();

    const QList<QByteArray> runs = read->runs();
    QCOMPARE(runs.size(), 2);
    QVERIFY(runs[0] == served(m_tone, runs[0].size()));
    const QByteArray moved = runs[1];
    QVERIFY(moved.size() > 6 * SteppedToneMp3BytesPerSecond);
    const qsizetype from = served(m_tone, runs[0].size()).indexOf(moved.first(4096));
    QVERIFY2(from > 0 && from < 4 * SteppedToneMp3BytesPerSecond, qPrintable(QString::number(from)));
    QVERIFY(moved == served(m_tone, from + moved.size()).sliced(from));
}

// Kept for four seconds, paused for eight: the moment paused is gone, and what plays on is the
// oldest moment kept, four seconds behind live.
void TestTimeshiftPlayback::theOldestGoesFirst()
{
    m_engine->setKeptLimits({.windowMs = 4000, .memoryBytes = 32000, .blockBytes = 16000});
    playUntilStep(3);
    m_engine->pause();
    QTest::qWait(8000);
    const TimeshiftState paused = m_engine->timeshift();
    QVERIFY2(paused.keptMs <= 5000, qPrintable(QString::number(paused.keptMs)));
    QCOMPARE(paused.positionMs, 0);
    m_engine->resume();
    verifyHeard(liveStep() - 4 + SteppedToneSteps, "resumed after the moment paused went");
}

// Each title is shown while its moment is heard, behind live as at it.
void TestTimeshiftPlayback::titlesFollowWhatIsHeard()
{
    constexpr qint64 Second = SteppedToneMp3BytesPerSecond;
    m_station->setIcy({.statusLine = "ICY 200 OK",
                       .metaInterval = Second / 2,
                       .titlesFrom = {{0, "Artist - One"}, {3 * Second, "Artist - Two"}, {6 * Second, "Artist - Three"}}});
    playUntilStep(7);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->streamTitle(), QStringLiteral("Artist - Three"), WaitMs);
    m_engine->seekBy(-3000);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->streamTitle(), QStringLiteral("Artist - Two"), WaitMs);
    QCOMPARE(m_engine->statusText(), QStringLiteral("Playing - Artist - Two"));
    m_engine->seekBy(-10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->streamTitle(), QStringLiteral("Artist - One"), WaitMs);
    m_engine->backToLive();
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->streamTitle(), QStringLiteral("Artist - Three"), WaitMs);
}

// The file cannot be made: the engine says so once, keeps what memory holds, and plays on.
void TestTimeshiftPlayback::aCacheFolderThatCannotBeMadeKeepsOnlyMemory()
{
    const QString notAFolder = m_cache->filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_engine->setTimeshift(1, notAFolder + QStringLiteral("/cache"));
    QSignalSpy shortened(m_engine.get(), &MediaEngine::timeshiftShortened);
    playUntilStep(2);
    QTRY_COMPARE_WITH_TIMEOUT(shortened.count(), 1, WaitMs);
    QVERIFY2(shortened.at(0).at(0).toString().startsWith(QStringLiteral("Going back in this station reaches only as far as memory holds")),
             qPrintable(shortened.at(0).at(0).toString()));
    QVERIFY(m_engine->statusText().startsWith(QLatin1String("Playing")));
    const int before = HeardStep(*m_engine);
    m_engine->seekBy(-2000);
    verifyHeard(before - 2 + SteppedToneSteps, "back two seconds from memory");
}

// Set to keep nothing, a live station plays as it always did, and cannot be paused.
void TestTimeshiftPlayback::withoutTimeshiftNothingIsKept()
{
    m_engine->setTimeshift(0, m_cache->path());
    playUntilStep(1);
    QCOMPARE(m_engine->timeshift(), TimeshiftState());
    m_engine->pause();
    QVERIFY(m_engine->statusText().startsWith(QLatin1String("Playing")));
    QTest::qWait(1000);
    QVERIFY(HeardStep(*m_engine) >= 2);
}

QTEST_GUILESS_MAIN(TestTimeshiftPlayback)
#include "test_timeshift_playback.moc"
