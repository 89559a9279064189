#include "BusClient.h"
#include "LoopbackStreamServer.h"
#include "MprisService.h"
#include "OpenGLDrivers.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "PublishMediaControls.h"
#include "WaveTone.h"

#include <QProcess>
#include <QTest>

#include <memory>

namespace {

constexpr int WaitMs = 60000;

} // namespace

// A link given to the player from outside plays for real (the real engine, silent output,
// a live stream on this machine): on the player's own command line, through the desktop's
// OpenUri, and from a second start of the quillo program, which hands its link to the
// running player over the session bus and ends.
class TestOpenUriForReal : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LoopbackStreamServer> m_station;
    std::unique_ptr<PlayerFixture> m_fixture;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<MprisService> m_service;

    QByteArray link(const char *path) const { return m_station->url().replace("/stream", path); }

    // Runs the quillo program on the test's bus, without a display of its own, and waits for
    // its end while the player here answers the bus.
    int runSecondStart(const QStringList &arguments)
    {
        QProcess quillo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_bus->address()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        quillo.setProcessEnvironment(environment);
        quillo.start(QStringLiteral(QUILLO_EXECUTABLE), arguments);
        if (!QTest::qWaitFor([&quillo] { return quillo.state() == QProcess::NotRunning; }, 30000)) {
            quillo.kill();
            quillo.waitForFinished();
            return -1;
        }
        if (quillo.exitStatus() != QProcess::NormalExit)
            return -1;
        return quillo.exitCode();
    }

    void verifyPlaying(const QByteArray &link)
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: ") + QString::fromUtf8(link), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        QCOMPARE(m_fixture->player()->session().current().link, link);
    }

private slots:
    void init()
    {
        m_station = std::make_unique<LoopbackStreamServer>("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1), ToneBytesPerSecond);
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/none"}});
        m_fixture->open(m_fixture->realEnginesSetup());
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
        m_service = PublishMediaControls(m_fixture->player()->session(), m_bus->connect(QStringLiteral("player")));
        QCOMPARE(m_service->busName(), MprisService::BusName);
    }

    void cleanup()
    {
        m_service.reset();
        m_bus.reset();
        m_fixture.reset();
        m_station.reset();
        KeepOpenGLDriversLoaded();
    }

    void commandLineLinkPlaysThenASecondStartSwitchesToItsLink()
    {
        // As main() does with its own command line: the link is opened as the window shows.
        const QByteArray a = link("/a.wav");
        m_fixture->player()->show();
        m_fixture->player()->session().openUri(QString::fromUtf8(a));
        verifyPlaying(a);

        const QByteArray b = link("/b.wav");
        QCOMPARE(runSecondStart({QString::fromUtf8(b)}), 0);
        verifyPlaying(b);
        QVERIFY(m_station->waitForRequests(2, WaitMs));
        QVERIFY(m_fixture->dialogs.shown.isEmpty());
    }

    void desktopOpenUriPlays()
    {
        m_fixture->player()->show();
        QTRY_VERIFY(m_fixture->player()->isFirstActivationDone());
        const QByteArray c = link("/c.wav");
        const QDBusMessage reply =
            CallAndWait(m_bus->connect(QStringLiteral("panel")), MprisService::BusName, MprisService::ObjectPath,
                        QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("OpenUri"), {QString::fromUtf8(c)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        verifyPlaying(c);
    }

    void secondStartWithoutALinkBringsUpThePlayer()
    {
        m_fixture->player()->show();
        QTRY_VERIFY(m_fixture->player()->isFirstActivationDone());
        m_fixture->player()->hide();
        QCOMPARE(runSecondStart({}), 0);
        QTRY_VERIFY(m_fixture->player()->isVisible());
        QVERIFY(m_fixture->player()->playingText().isEmpty());
    }
};

QTEST_MAIN(TestOpenUriForReal)
#include "test_open_uri_for_real.moc"
