#include "BusClient.h"
#include "LoopbackStreamServer.h"
#include "MprisService.h"
#include "MpvEngine.h"
#include "OpenGLDrivers.h"
#include "PlaybackSession.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "PublishMediaControls.h"
#include "SteppedTone.h"
#include "TimeshiftBar.h"
#include "WindowKeys.h"

#include <QTest>

#include <memory>

namespace {

constexpr int WaitMs = 60000;
// A move or a resume is heard by then; the meter needs a few frames of the new sound.
constexpr int SettleMs = 400;
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// A live radio station paused and moved in as the listener does it: through the desktop's
// media controls and with the player window's keys, the real engine playing a station on
// 127.0.0.1 whose tone tells each second of its stream.
class TestLivePause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_tone = SteppedToneMp3(SteppedToneSteps);
        QVERIFY2(!m_tone.isEmpty(), "ffmpeg encodes the tone");
    }

    void init()
    {
        m_station = std::make_unique<LoopbackStreamServer>("audio/mpeg", QByteArray(), m_tone, SteppedToneMp3BytesPerSecond);
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Stepped Radio", m_station->url()}});
        // Levelling has its own filters in the engine's audio chain, where the meter goes.
        m_fixture->writeSettings("Levelling=0\n");
        QVERIFY(m_fixture->start(m_fixture->realEnginesSetup())->isFirstActivationDone());
        ListenForSteps(engine());
        m_bus = std::make_unique<PrivateSessionBus>();
        m_service = PublishMediaControls(m_fixture->player()->session(), m_bus->connect(QStringLiteral("player")));
        m_client = m_bus->connect(QStringLiteral("client"));
    }

    void cleanup()
    {
        m_service.reset();
        m_bus.reset();
        m_fixture.reset();
        m_station.reset();
        KeepOpenGLDriversLoaded();
    }

    void pausedThroughTheDesktopResumesWhereItWas();
    void keysMoveInWhatIsKept();
    void nothingKeptWithTimeshiftOff();

private:
    MpvEngine &engine() { return dynamic_cast<MpvEngine &>(m_fixture->player()->session().mediaPlayerEngine()); }
    TimeshiftBar &bar() { return *m_fixture->player()->findChild<TimeshiftBar *>(); }
    QVariant read(const QString &property)
    {
        return ReadProperty(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, property);
    }
    void call(const QString &method, const QVariantList &arguments = {})
    {
        CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, method, arguments);
    }
    void playUntilStep(int step)
    {
        m_fixture->player()->application().setCurrentStation({"Stepped Radio", m_station->url()});
        call(QStringLiteral("Play"));
        QTRY_COMPARE_WITH_TIMEOUT(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(HeardStep(engine()) >= step, WaitMs);
    }
    void verifyHeard(int expected, const char *what)
    {
        QTest::qWait(SettleMs);
        const int heard = HeardStep(engine());
        QVERIFY2(heard >= 0 && qAbs(StepsBetween(expected % SteppedToneSteps, heard)) <= 1,
                 qPrintable(QStringLiteral("%1: heard step %2, expected %3").arg(QLatin1String(what)).arg(heard).arg(expected % SteppedToneSteps)));
    }
    void press(const QKeySequence &key) { QVERIFY(PressInWindow(m_fixture->player(), key)); }

    QByteArray m_tone;
    std::unique_ptr<LoopbackStreamServer> m_station;
    std::unique_ptr<PlayerFixture> m_fixture;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<MprisService> m_service;
    QDBusConnection m_client{QString()};
};

// Paused from the panel, the station is held on its second and the window says how far
// behind it is; resumed, that second is heard; Seek goes back as far as asked, and far forward
// it is live again, where the window looks as it always did.
void TestLivePause::pausedThroughTheDesktopResumesWhereItWas()
{
    playUntilStep(6);
    QCOMPARE(read(QStringLiteral("CanSeek")), QVariant(true));
    QVERIFY(bar().isHidden());
    const int paused = HeardStep(engine());
    call(QStringLiteral("Pause"));
    QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
    QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Paused"));
    const qlonglong position = read(QStringLiteral("Position")).toLongLong();
    QTest::qWait(4000);
    QVERIFY(qAbs(read(QStringLiteral("Position")).toLongLong() - position) < 300000);
    QTRY_VERIFY(bar().isVisible());
    QVERIFY2(bar().behindText(m_fixture->player()->session().timeshift().behindLiveMs()).startsWith(QStringLiteral("\u22120:0")),
             qPrintable(bar().description()));

    call(QStringLiteral("PlayPause"));
    QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
    verifyHeard(paused, "resumed");
    QVERIFY(bar().isVisible());

    const int beforeSeek = HeardStep(engine());
    call(QStringLiteral("Seek"), {qlonglong(-5000000)});
    verifyHeard(beforeSeek - 5 + SteppedToneSteps, "five seconds back");

    call(QStringLiteral("Seek"), {qlonglong(600000000)});
    QTRY_VERIFY(m_fixture->player()->session().timeshift().atLive);
    QTRY_VERIFY(bar().isHidden());
    QCOMPARE(m_station->requestCount(), 1);

    call(QStringLiteral("Stop"));
    QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    QVERIFY(!read(QStringLiteral("CanSeek")).toBool());
}

// J goes back 10 s, L forward 10 s (past live: live), Shift+L back to live, P pauses and
// resumes.
void TestLivePause::keysMoveInWhatIsKept()
{
    playUntilStep(12);
    const int live = HeardStep(engine());
    press(Qt::Key_J);
    verifyHeard(live - 10 + SteppedToneSteps, "back ten seconds");
    QTRY_VERIFY(bar().isVisible());

    press(Qt::SHIFT | Qt::Key_L);
    QTRY_VERIFY(m_fixture->player()->session().timeshift().atLive);
    QTRY_VERIFY(bar().isHidden());

    press(Qt::Key_P);
    QTRY_VERIFY(m_fixture->player()->session().timeshift().paused);
    QTest::qWait(2000);
    press(Qt::Key_L);
    QTRY_VERIFY(m_fixture->player()->session().timeshift().atLive);
    QVERIFY(!m_fixture->player()->session().timeshift().paused);
    press(Qt::Key_P);
    QTRY_VERIFY(m_fixture->player()->session().timeshift().paused);
    press(Qt::Key_P);
    QTRY_VERIFY(!m_fixture->player()->session().timeshift().paused);
    QCOMPARE(m_station->requestCount(), 1);
}

// With nothing kept, the panel's Pause stops the station as it always did.
void TestLivePause::nothingKeptWithTimeshiftOff()
{
    m_fixture->player()->application().settings().setInteger(TimeshiftMinutes, 0);
    QTRY_COMPARE(m_fixture->player()->application().settings().integer(TimeshiftMinutes), 0);
    playUntilStep(1);
    QCOMPARE(read(QStringLiteral("CanSeek")), QVariant(false));
    press(Qt::Key_J);
    call(QStringLiteral("Pause"));
    QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    QVERIFY(bar().isHidden());
}

QTEST_MAIN(TestLivePause)
#include "test_live_pause.moc"
