#include "LiveHlsStation.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "ReconnectSchedule.h"
#include "SidePlayer.h"
#include "WaveTone.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int WaitMs = 60000;
// Longer than the first two waits together: an attempt the engine made would have come.
constexpr int NoAttemptMs = 2500;

// A radio station on 127.0.0.1, as Icecast announces one: the tone as an endless WAV stream
// at its playing rate.
std::unique_ptr<LoopbackStreamServer> makeStation()
{
    return EndlessToneStation({.headers = "icy-name: Loopback Radio\r\n"});
}

constexpr qint64 bytesOfSeconds(double seconds)
{
    return qint64(seconds * ToneBytesPerSecond);
}

void addSideColumn()
{
    QTest::addColumn<Side>("side");
}

const QString Playing = QStringLiteral("Playing");
const QString Connecting = QStringLiteral("Connecting...");
const QString InOneSecond = QStringLiteral("Reconnecting in 1 s...");
const QString InTwoSeconds = QStringLiteral("Reconnecting in 2 s...");
const QString Stopped = QStringLiteral("Stopped");

} // namespace

// Live streams that drop, break or stall after they played come back by themselves, with
// the real engine playing a station on this machine whose server misbehaves.
class TestReconnect : public QObject
{
    Q_OBJECT

private slots:
    void waitsGrowToTenSeconds();
    void droppedStreamComesBack_data();
    void droppedStreamComesBack();
    void failedAttemptsWaitLongerEachTime_data();
    void failedAttemptsWaitLongerEachTime();
    void userActionCancelsTheWait_data();
    void userActionCancelsTheWait();
    void anotherStationEndsTheAttemptUnderWay();
    void firstConnectionIsNotRetried_data();
    void firstConnectionIsNotRetried();
    void fileThatEndsStops_data();
    void fileThatEndsStops();
    void liveHlsWhoseSegmentsEndComesBack();

private:
    // A second of tone as a plain file on the loopback server: a station with an end.
    QByteArray serveToneFile(const QByteArray &path)
    {
        LoopbackHttpServer::Reply tone;
        tone.contentType = "audio/wav";
        tone.body = toneWave(1);
        m_server.setReply(path, tone);
        return m_server.url(path);
    }

    LoopbackHttpServer m_server;
};

void TestReconnect::waitsGrowToTenSeconds()
{
    QList<int> waits;
    for (int attempt = 0; attempt < 8; ++attempt)
        waits.append(ReconnectSchedule::waitMilliseconds(attempt));
    QCOMPARE(waits, QList<int>({500, 1000, 2000, 4000, 8000, 10000, 10000, 10000}));

    ReconnectSchedule schedule;
    QSignalSpy shown(&schedule, &ReconnectSchedule::secondsLeftChanged);
    schedule.waitForNextAttempt();
    schedule.waitForNextAttempt();
    QCOMPARE(schedule.attempt(), 1);
    QCOMPARE(schedule.secondsLeft(), 1);
    schedule.reset();
    QVERIFY(!schedule.isWaiting());
    schedule.waitForNextAttempt();
    QCOMPARE(schedule.attempt(), 0);
    QCOMPARE(shown.count(), 3);
}

void TestReconnect::droppedStreamComesBack_data()
{
    addSideColumn();
    QTest::addColumn<LoopbackStreamServer::Faults>("faults");
    // Two seconds of the stream and no more: the server closes the connection, or keeps it
    // open and sends nothing.
    const LoopbackStreamServer::Faults closes{.closeAfterBytes = bytesOfSeconds(2)};
    const LoopbackStreamServer::Faults stalls{.stallAfterBytes = bytesOfSeconds(2)};
    QTest::newRow("closed, media player") << Side::MediaPlayer << closes;
    QTest::newRow("closed, realplayer") << Side::RealPlayer << closes;
    // The network timeout waits for 10 s: one side shows it for both.
    QTest::newRow("stalled, media player") << Side::MediaPlayer << stalls;
}

void TestReconnect::droppedStreamComesBack()
{
    QFETCH(Side, side);
    QFETCH(LoopbackStreamServer::Faults, faults);
    auto station = makeStation();
    station->setFaults(faults);
    SidePlayer player(side);
    player.play(station->url());
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == InOneSecond, qPrintable(player.seen.join(" | ")), WaitMs);
    station->clearFaults();
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    QCOMPARE(player.seenSinceFirst(InOneSecond), QStringList({InOneSecond, Connecting, Playing}));
    QCOMPARE(station->requestCount(), 2);
    QCOMPARE(station->openConnections(), 1);
}

void TestReconnect::failedAttemptsWaitLongerEachTime_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("texts");
    // The server is gone for 4 s: the attempts after 0.5 s and 1 s more are refused, the
    // one after 2 s more may be.
    QTest::newRow("refused") << true
                             << QStringList{InOneSecond, Connecting, InOneSecond, Connecting,
                                            InTwoSeconds, InOneSecond, Connecting};
    // The first attempt is accepted and then hears nothing; it gives up after the network
    // timeout.
    QTest::newRow("accepted, then nothing") << false << QStringList{InOneSecond, Connecting, InOneSecond, Connecting};
}

void TestReconnect::failedAttemptsWaitLongerEachTime()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, texts);
    auto station = makeStation();
    SidePlayer player(Side::MediaPlayer);
    player.play(station->url());
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    if (refused) {
        station->refuseConnections(4s);
    } else {
        station->setFaults({.stallAfterBytes = 0});
        station->cutConnections();
        QTRY_COMPARE_WITH_TIMEOUT(station->requestCount(), 2, WaitMs);
        station->clearFaults();
    }
    QTRY_VERIFY_WITH_TIMEOUT(player.seenSinceFirst(InOneSecond).size() > texts.size(), WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    const QStringList seen = player.seenSinceFirst(InOneSecond);
    QCOMPARE(seen.mid(0, texts.size()), texts);
    QVERIFY2(!seen.mid(0, seen.size() - 1).contains(Playing), qPrintable(seen.join(" | ")));
    QCOMPARE(station->openConnections(), 1);
}

void TestReconnect::userActionCancelsTheWait_data()
{
    addSideColumn();
    QTest::addColumn<bool>("playAnother");
    QTest::addColumn<QStringList>("texts");
    const QStringList stopped{InOneSecond, Stopped};
    const QStringList another{InOneSecond, Connecting, Playing, Stopped};
    QTest::newRow("stop, media player") << Side::MediaPlayer << false << stopped;
    QTest::newRow("stop, realplayer") << Side::RealPlayer << false << stopped;
    QTest::newRow("another station, media player") << Side::MediaPlayer << true << another;
    QTest::newRow("another station, realplayer") << Side::RealPlayer << true << another;
}

// Stop, or Play of another station, during the wait: the station that was left gets no
// further request.
void TestReconnect::userActionCancelsTheWait()
{
    QFETCH(Side, side);
    QFETCH(bool, playAnother);
    QFETCH(QStringList, texts);
    const QByteArray other = serveToneFile("/other.wav");
    auto station = makeStation();
    station->setFaults({.closeAfterBytes = bytesOfSeconds(1)});
    SidePlayer player(side);
    player.play(station->url());
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == InOneSecond, qPrintable(player.seen.join(" | ")), WaitMs);
    if (playAnother)
        player.play(other);
    else
        player.stop();
    QCOMPARE(player.engine.reconnectAttempt(), -1);
    QTest::qWait(NoAttemptMs);
    QCOMPARE(station->requestCount(), 1);
    QCOMPARE(player.seenSinceFirst(InOneSecond), texts);
}

// Play of another station while an attempt to get the dropped one back is connecting: the
// attempt's connection closes, its end starts no further attempt, and the new station plays.
void TestReconnect::anotherStationEndsTheAttemptUnderWay()
{
    const QByteArray other = serveToneFile("/other.wav");
    auto station = makeStation();
    station->setFaults({.closeAfterBytes = bytesOfSeconds(1)});
    SidePlayer player(Side::MediaPlayer);
    player.play(station->url());
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == InOneSecond, qPrintable(player.seen.join(" | ")), WaitMs);
    station->setFaults({.stallAfterBytes = 0});
    QTRY_COMPARE_WITH_TIMEOUT(station->openConnections(), 1, WaitMs);
    QCOMPARE(player.status(), Connecting);
    QCOMPARE(player.engine.reconnectAttempt(), 0);

    player.play(other);
    QCOMPARE(player.engine.reconnectAttempt(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(station->openConnections(), 0, WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Stopped, qPrintable(player.seen.join(" | ")), WaitMs);
    QTest::qWait(NoAttemptMs);
    QCOMPARE(station->requestCount(), 2);
    QCOMPARE(player.seenSinceFirst(InOneSecond), QStringList({InOneSecond, Connecting, Playing, Stopped}));
}

void TestReconnect::firstConnectionIsNotRetried_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << true << QStringLiteral("The server refused the connection");
    QTest::newRow("not found") << false << QStringLiteral("404");
}

// The error of a first connection shows as it is; no attempt follows, even once the server
// answers again.
void TestReconnect::firstConnectionIsNotRetried()
{
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    auto station = makeStation();
    const auto requests = [&] {
        return refused ? station->requestCount() : int(m_server.requests().count());
    };
    QByteArray link = m_server.url("/missing.wav");
    if (refused) {
        station->refuseConnections(1h);
        link = station->url();
    }
    const int before = requests();
    SidePlayer player(Side::MediaPlayer);
    QSignalSpy failed(&player.engine, &MediaEngine::playbackFailed);
    player.play(link);
    QVERIFY(failed.wait(WaitMs));
    station->clearFaults();
    QTest::qWait(NoAttemptMs);
    QVERIFY2(player.status().contains(reason), qPrintable(player.status()));
    QCOMPARE(player.seen, QStringList({Connecting, player.status()}));
    QCOMPARE(requests(), before + (refused ? 0 : 1));
    QCOMPARE(failed.count(), 1);
}

void TestReconnect::fileThatEndsStops_data()
{
    addSideColumn();
    QTest::newRow("media player") << Side::MediaPlayer;
    QTest::newRow("realplayer") << Side::RealPlayer;
}

void TestReconnect::fileThatEndsStops()
{
    QFETCH(Side, side);
    const QByteArray file = serveToneFile("/file.wav");
    const auto fileRequests = [this] { return m_server.requestsFor("/file.wav").size(); };
    const auto before = fileRequests();
    SidePlayer player(side);
    player.play(file);
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Stopped, qPrintable(player.seen.join(" | ")), WaitMs);
    QTest::qWait(NoAttemptMs);
    QCOMPARE(player.seen, QStringList({Connecting, Playing, Stopped}));
    // The player's connection asks first, sees a file of known length and leaves it to
    // libmpv's network, which asks once.
    QCOMPARE(fileRequests(), before + 2);
}

// The encoder behind a live playlist stops: the playlist is still served, but no segment
// comes. The cache runs dry and stays so; that is a stall like any other.
void TestReconnect::liveHlsWhoseSegmentsEndComesBack()
{
    LiveHlsStation hls(m_server);
    if (!hls.isReady())
        QSKIP("ffmpeg is not installed: no live playlist to play");
    SidePlayer player(Side::MediaPlayer);
    player.play(hls.url());
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    hls.endSegments();
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == InOneSecond, qPrintable(player.seen.join(" | ")), WaitMs);
    hls.resumeSegments();
    QTRY_VERIFY2_WITH_TIMEOUT(player.status() == Playing, qPrintable(player.seen.join(" | ")), WaitMs);
    QCOMPARE(player.seenSinceFirst(InOneSecond), QStringList({InOneSecond, Connecting, Playing}));
    player.stop();
}

QTEST_GUILESS_MAIN(TestReconnect)
#include "test_reconnect.moc"
