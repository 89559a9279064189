#include "AudioFrameFixtures.h"
#include "LiveConnection.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {

constexpr int WaitMs = 60000;
// Two seconds of sound between titles: a title shown as the play starts was the ready one's.
constexpr int MetaInterval = 32000;
// A 128 kbit/s station's pace.
constexpr int BytesPerSecond = 16000;

// A 320 kbit/s station's pace.
constexpr int FastestBytesPerSecond = 40000;

// Ten seconds of a tone as a station's MP3 encoder sends it; empty when ffmpeg failed.
QByteArray encodedTone(const QString &bitrate = QStringLiteral("128k"))
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-f", "lavfi", "-i",
                                            "sine=frequency=441:sample_rate=44100:duration=10", "-ac", "2", "-c:a",
                                            "libmp3lame", "-b:a", bitrate, "-f", "mp3", "-"});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

std::unique_ptr<LoopbackStreamServer> mp3Station(const QByteArray &sound, const QByteArray &name, const QByteArray &title)
{
    auto station = std::make_unique<LoopbackStreamServer>("audio/mpeg", QByteArray(), sound, BytesPerSecond);
    station->setIcy({.statusLine = "ICY 200 OK", .headers = "icy-name: " + name + "\r\n", .metaInterval = MetaInterval});
    station->setTitle(title);
    return station;
}

// Frames that each carry their number, so that where a stream was cut, and whether anything
// went missing or came twice, shows in the bytes.
QByteArray numberedFrames(int count)
{
    QByteArray frames;
    for (int number = 0; number < count; ++number) {
        QByteArray frame = mp3Frame();
        frame.replace(4, 4, QByteArray::number(number).rightJustified(4, '0'));
        frames += frame;
    }
    return frames;
}

} // namespace

// A station kept ready beside the one playing, with the real engine and stations on this
// machine.
class TestReadySwitch : public QObject
{
    Q_OBJECT

private slots:
    void readyStationPlaysAtOnceOnItsOwnRequest();
    void ringThenLiveWithNothingLostOrRepeated_data();
    void ringThenLiveWithNothingLostOrRepeated();
    void fastNeighbourIsReadAtItsOwnRate();
    void readyStationsThatFailAreNeverSeen();
};

// The switch plays the ready station on the connection it has: no request more, its title
// shown as soon as it plays; the station before lets go of its connection, and a second ready
// station takes the first one's place.
void TestReadySwitch::readyStationPlaysAtOnceOnItsOwnRequest()
{
    const QByteArray sound = encodedTone();
    QVERIFY2(!sound.isEmpty(), "ffmpeg encodes the tone");
    auto first = mp3Station(sound, "First", "First - Song");
    auto second = mp3Station(sound, "Second", "Second - Song");
    auto third = mp3Station(sound, "Third", "Third - Song");
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(first->url());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(QLatin1String("Playing")), WaitMs);

    engine.keepReady(third->url(), {}, {});
    QVERIFY(third->waitForRequests(1, WaitMs));
    engine.keepReady(second->url(), {}, {});
    QVERIFY(third->waitForOpenConnections(0, WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(engine.readyLink() == second->url() && engine.readyTitle() == "Second - Song", WaitMs);

    engine.setSource(second->url());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(QLatin1String("Playing")), WaitMs);
    QCOMPARE(engine.streamTitle(), QStringLiteral("Second - Song"));
    QCOMPARE(second->requestCount(), 1);
    QVERIFY(first->waitForOpenConnections(0, WaitMs));
    QCOMPARE(engine.streamStationName(), QStringLiteral("Second"));
    engine.stop();
    QVERIFY(second->waitForOpenConnections(0, WaitMs));
}

void TestReadySwitch::ringThenLiveWithNothingLostOrRepeated_data()
{
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<int>("keptReadyMs");
    QTest::newRow("at its own pace") << BytesPerSecond << 0;
    // Long enough for the ring to fill and reading to wait for real time.
    QTest::newRow("as fast as taken") << LoopbackStreamServer::AsFastAsTaken << 2000;
}

// What libmpv reads after the switch is the ring's sound from a frame start, then the sound
// that follows on the same response: the served stream without a gap or a repeat, also when
// the station sent faster than it plays and its reading waited.
void TestReadySwitch::ringThenLiveWithNothingLostOrRepeated()
{
    QFETCH(int, bytesPerSecond);
    QFETCH(int, keptReadyMs);
    const QByteArray served = numberedFrames(200);
    LoopbackStreamServer station("audio/mpeg", {}, served, bytesPerSecond);
    std::atomic<bool> answered = false;
    const auto sink = [&answered](const LiveConnection::Event &event) {
        if (event.kind == LiveConnection::Event::Kind::Answered)
            answered = true;
    };
    LiveConnection connection(station.url(), {}, nullptr, sink);
    connection.keepOnlyNewest(3000, 4096);
    QTRY_VERIFY_WITH_TIMEOUT(answered, WaitMs);
    QCOMPARE(connection.demuxer(), QByteArray("mp3"));
    QTest::qWait(keptReadyMs);
    connection.adopt(nullptr, sink);

    QByteArray read;
    while (read.size() < 12000) {
        char buffer[4096];
        const qint64 size = connection.read(buffer, sizeof buffer);
        QVERIFY(size > 0);
        read.append(buffer, size);
    }
    const QByteArray twice = served + served;
    const qsizetype start = twice.indexOf(read.first(417));
    QVERIFY(start >= 0);
    QCOMPARE(start % 417, 0);
    QVERIFY(twice.sliced(start, read.size()) == read);
    QCOMPARE(station.requestCount(), 1);
}

// A neighbour that sends as fast as the line allows is read at its stream's own rate once
// the ring holds its seconds: what its server got out in a few seconds is near that rate
// times the time, far from the line's speed. It is still kept ready, and plays at once on the
// same request.
void TestReadySwitch::fastNeighbourIsReadAtItsOwnRate()
{
    const QByteArray sound = encodedTone(QStringLiteral("320k"));
    QVERIFY2(!sound.isEmpty(), "ffmpeg encodes the tone");
    LoopbackStreamServer neighbour("audio/mpeg", {}, sound, LoopbackStreamServer::AsFastAsTaken);
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    QElapsedTimer since;
    since.start();
    engine.keepReady(neighbour.url(), {}, {});
    QTest::qWait(8000);
    // A bound on bytes: a busy machine reads less, never more. Read at its own rate, the
    // neighbour gives the ring's three seconds at once, then real time, and the sockets on
    // both sides hold a few hundred KiB: about twice the real-time amount after 8 s. Read as
    // fast as it comes, it gives many times the bound in the first second.
    const qint64 sent = neighbour.soundBytesSent();
    const qint64 realTime = since.elapsed() * FastestBytesPerSecond / 1000;
    QVERIFY2(sent < 4 * realTime, qPrintable(QStringLiteral("%1 bytes sent, %2 in real time").arg(sent).arg(realTime)));
    QCOMPARE(engine.readyLink(), neighbour.url());

    engine.setSource(neighbour.url());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(QLatin1String("Playing")), WaitMs);
    QCOMPARE(neighbour.requestCount(), 1);
    engine.stop();
}

// A station kept ready that refuses, is no live stream, or is a kind that cannot start from
// the middle is let go of; the station playing goes on and nothing is said.
void TestReadySwitch::readyStationsThatFailAreNeverSeen()
{
    const QByteArray sound = encodedTone();
    QVERIFY2(!sound.isEmpty(), "ffmpeg encodes the tone");
    auto playing = mp3Station(sound, "Playing", "Song");
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply refused;
    refused.status = 404;
    server.setReply("/refused", refused);
    LoopbackHttpServer::Reply page;
    page.body = "<html></html>";
    page.contentType = "text/html";
    server.setReply("/page", page);
    LoopbackStreamServer ogg("audio/ogg", {}, QByteArray(8192, 'o'), BytesPerSecond);
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    QSignalSpy failures(&engine, &MediaEngine::playbackFailed);
    engine.setSource(playing->url());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(QLatin1String("Playing")), WaitMs);
    for (const QByteArray &link : {server.url("/refused"), server.url("/page"), ogg.url()}) {
        engine.keepReady(link, {}, {});
        QCOMPARE(engine.readyLink(), link);
        QTRY_VERIFY_WITH_TIMEOUT(engine.readyLink().isEmpty(), WaitMs);
    }
    QCOMPARE(server.requests().size(), 2);
    QVERIFY(ogg.waitForOpenConnections(0, WaitMs));
    QVERIFY(engine.statusText().startsWith(QLatin1String("Playing")));
    QCOMPARE(failures.count(), 0);
    engine.stop();
}

QTEST_MAIN(TestReadySwitch)
#include "test_ready_switch.moc"
