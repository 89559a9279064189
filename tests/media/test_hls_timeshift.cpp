#include "LiveHlsStation.h"
#include "LoopbackHttpServer.h"
#include "MpvEngine.h"
#include "SteppedTone.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int WaitMs = 60000;
constexpr int PauseMs = 5000;
// The meter needs a few frames of the sound played since.
constexpr int SettleMs = 400;

QString heardText(int heard, int expected)
{
    return QStringLiteral("heard step %1, expected %2").arg(heard).arg(expected % SteppedToneSteps);
}

} // namespace

// Pausing a live HLS station, which plays on libmpv's own network: what comes on is kept in
// libmpv's cache, and resuming plays on from the second at which it was paused, behind live.
// The station is on 127.0.0.1, its segments made with ffmpeg from a tone that changes every
// second, so that the moment of the stream heard is told from the sound.
class TestHlsTimeshift : public QObject
{
    Q_OBJECT

private slots:
    void pausedStationResumesWhereItWasPaused()
    {
        const QList<QByteArray> segments = HlsSegments(SteppedToneSource(), SteppedToneSteps);
        if (segments.isEmpty())
            QSKIP("ffmpeg is needed to make the HLS segments");
        LoopbackHttpServer server;
        LiveHlsStation station(server, segments);
        QTemporaryDir cache;
        MpvEngine engine(MpvEngine::AudioOutput::Null);
        engine.setTimeshift(1, cache.path());
        ListenForSteps(engine);
        engine.setSource(station.url());
        engine.play();
        QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(QLatin1String("Playing")), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(HeardStep(engine) >= 0, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(engine.timeshift().canPause, WaitMs);

        const int paused = HeardStep(engine);
        engine.pause();
        QVERIFY(engine.timeshift().paused);
        QCOMPARE(engine.statusText(), QStringLiteral("Paused"));
        QTest::qWait(PauseMs);
        QVERIFY2(engine.timeshift().behindLiveMs() >= PauseMs - 1000, qPrintable(QString::number(engine.timeshift().behindLiveMs())));

        engine.resume();
        QVERIFY(!engine.timeshift().paused);
        QTest::qWait(SettleMs);
        const int resumed = HeardStep(engine);
        QVERIFY2(resumed >= 0 && qAbs(StepsBetween(paused, resumed)) <= 1, qPrintable(heardText(resumed, paused)));
        QVERIFY(engine.statusText().startsWith(QLatin1String("Playing")));
        // It plays on from there, a pause behind live: not the stale sound of before the pause,
        // and not live.
        QTest::qWait(2000);
        const int later = HeardStep(engine);
        QVERIFY2(later >= 0 && qAbs(StepsBetween(paused + 2, later)) <= 1, qPrintable(heardText(later, paused + 2)));
        QVERIFY(!engine.timeshift().atLive);
        QVERIFY2(engine.timeshift().behindLiveMs() >= PauseMs - 1000, qPrintable(QString::number(engine.timeshift().behindLiveMs())));
    }
};

QTEST_GUILESS_MAIN(TestHlsTimeshift)
#include "test_hls_timeshift.moc"
