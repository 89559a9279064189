#include "EngineError.h"
#include "LiveHlsStation.h"
#include "LiveStreamTap.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"
#include "VideoRenderer.h"
#include "WaveTone.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace {

constexpr int WaitMs = 60000;
// Longer than the first two waits before an attempt together: one would have come.
constexpr int NoAttemptMs = 2500;
constexpr qint64 MetaInterval = 4000;

const QString Playing = QStringLiteral("Playing");
const QString InOneSecond = QStringLiteral("Reconnecting in 1 s...");
const QString StationEnded = QStringLiteral("The station ended its stream.");

constexpr qint64 bytesOfSeconds(double seconds)
{
    return qint64(seconds * ToneBytesPerSecond);
}

// An Icecast station on 127.0.0.1: the tone as an endless WAV stream at its playing rate, with
// its name and the rest in the headers and a metadata block after every MetaInterval bytes.
std::unique_ptr<LoopbackStreamServer> makeStation()
{
    return EndlessToneStation({.headers = "icy-name: Loopback Radio\r\nicy-genre: Tones\r\nicy-url: http://127.0.0.1/\r\n"
                                          "icy-br: 352\r\n",
                               .metaInterval = MetaInterval});
}

// The sound the station sends after the WAV header, as long as asked for.
QByteArray servedSound(qsizetype size)
{
    const QByteArray tone = tonePcm(1);
    QByteArray sound;
    while (sound.size() < size)
        sound += tone;
    return sound.first(size);
}

// Ten seconds of the tone encoded by ffmpeg as a station's encoder sends it; empty when ffmpeg
// failed.
QByteArray encodedTone(const QString &codec, const QString &format)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=441:sample_rate=44100:duration=10", "-ac",
                  "2", "-c:a", codec, "-b:a", "128k", "-f", format, "-"});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

// Everything the engine's tap is told, in order, from the worker thread.
class RecordingTap : public LiveStreamTap
{
public:
    void streamOpened(const QByteArray &contentType, const QByteArray &stationName) override
    {
        record("opened " + contentType + " " + stationName);
    }
    void soundReceived(const QByteArray &bytes) override
    {
        std::lock_guard lock(m_mutex);
        m_sound += bytes;
    }
    void titleReceived(const QByteArray &title) override { record("title " + title); }
    void streamInterrupted() override { record("interrupted"); }
    void streamClosed() override { record("closed"); }

    QList<QByteArray> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    QByteArray sound() const
    {
        std::lock_guard lock(m_mutex);
        return m_sound;
    }

private:
    void record(const QByteArray &call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.append(call);
    }

    mutable std::mutex m_mutex;
    QList<QByteArray> m_calls;
    QByteArray m_sound;
};

} // namespace

// The player's own connection to live streams, with the real engine playing stations on this
// machine.
class TestLiveStream : public QObject
{
    Q_OBJECT

private slots:
    void titlesReachTheStatusLine_data();
    void titlesReachTheStatusLine();
    void libmpvGetsTheSoundWithoutMetadata();
    void tapGetsTheStreamAsItPlays();
    void dropResumesInTheSameFile();
    void streamBackAfterSilenceKeepsTheUsualWaitAfterwards();
    void silentServerIsAStall();
    void headWithoutEndFailsThePlay_data();
    void headWithoutEndFailsThePlay();
    void headWithoutEndAfterADropIsAskedForAgain();
    void switchCancelsTheOldConnectionAtOnce();
    void formatChangeAfterADropOpensTheStreamAnew();
    void streamJoinedInAFramePlaysFromTheBurst_data();
    void streamJoinedInAFramePlaysFromTheBurst();
    void otherKindsGoToLibmpvsNetwork_data();
    void otherKindsGoToLibmpvsNetwork();
    void streamThatEndsIsNotPlayedForEver_data();
    void streamThatEndsIsNotPlayedForEver();
    void failedCoreStartLeavesNothingOnTheRetiredCore();

private:
    LoopbackHttpServer m_server;
};

void TestLiveStream::titlesReachTheStatusLine_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("Artist - Song") << QStringLiteral("Artist - Song");
    QTest::newRow("quote and semicolon") << QByteArray("Rock 'n' Roll; Live") << QStringLiteral("Rock 'n' Roll; Live");
    QTest::newRow("utf-8") << QByteArray("Sigur R\xc3\xb3s - \xc3\x81gaetis") << QStringLiteral("Sigur Rós - Ágaetis");
    QTest::newRow("windows-1252") << QByteArray("Bj\xf6rk \x96 J\xf3ga") << QStringLiteral("Björk – Jóga");
    QTest::newRow("control characters") << QByteArray("One\x01Two\tThree") << QStringLiteral("One Two Three");
}

void TestLiveStream::titlesReachTheStatusLine()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);
    auto station = makeStation();
    station->setTitle(sent);
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing - ") + shown, WaitMs);
    QCOMPARE(engine.streamTitle(), shown);
    QVERIFY(engine.playsOwnConnection());
    QCOMPARE(engine.streamStationName(), QStringLiteral("Loopback Radio"));
    QCOMPARE(engine.stationInfo().name, QByteArray("Loopback Radio"));
    QCOMPARE(engine.stationInfo().genre, QByteArray("Tones"));
    QCOMPARE(engine.stationInfo().url, QByteArray("http://127.0.0.1/"));
    QCOMPARE(engine.stationInfo().bitrate, QByteArray("352"));

    station->setTitle("Next");
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing - Next"), WaitMs);
    engine.stop();
}

// What libmpv decodes is written as it is (16-bit PCM in, 16-bit PCM out): had a metadata
// block reached it, the written sound would differ from the served one from there on.
void TestLiveStream::libmpvGetsTheSoundWithoutMetadata()
{
    QTemporaryDir dir;
    const QString pcmFile = dir.filePath("heard.pcm");
    auto station = makeStation();
    station->setTitle("A title in every block");
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setOption("ao", "pcm");
    engine.setOption("ao-pcm-file", QFile::encodeName(pcmFile));
    engine.setOption("ao-pcm-waveheader", "no");
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing - A title in every block"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pcmFile).size() > 3 * MetaInterval, WaitMs);
    engine.stop();
    QFile heard(pcmFile);
    QVERIFY(heard.open(QIODevice::ReadOnly));
    QByteArray sound = heard.readAll();
    sound.chop(sound.size() % 2);
    QVERIFY(sound.size() > 3 * MetaInterval);
    QCOMPARE(QCryptographicHash::hash(sound, QCryptographicHash::Sha256).toHex(),
             QCryptographicHash::hash(servedSound(sound.size()), QCryptographicHash::Sha256).toHex());
}

void TestLiveStream::tapGetsTheStreamAsItPlays()
{
    auto station = makeStation();
    station->setTitle("First");
    auto tap = std::make_shared<RecordingTap>();
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setLiveStreamTap(tap);
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing - First"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(tap->sound().size() > 2 * MetaInterval, WaitMs);
    engine.stop();
    QTRY_COMPARE_WITH_TIMEOUT(tap->calls().value(tap->calls().size() - 1), QByteArray("closed"), WaitMs);
    QCOMPARE(tap->calls(), QList<QByteArray>({"opened audio/wav Loopback Radio", "title First", "closed"}));
    const QByteArray sound = tap->sound();
    QCOMPARE(sound.first(44), waveHeader(0xFFFFFFFF));
    QCOMPARE(sound.sliced(44), servedSound(sound.size() - 44));
}

// The station closes the connection: the connection asks again, and the core goes on with the
// same file (the entry of its playlist stays the one loaded at the start).
void TestLiveStream::dropResumesInTheSameFile()
{
    auto station = makeStation();
    // Well after the core starts to play: a WAV stream is analysed for 1.5 s first.
    station->setFaults({.closeAfterBytes = bytesOfSeconds(4)});
    auto tap = std::make_shared<RecordingTap>();
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setLiveStreamTap(tap);
    engine.setSource(station->url());
    engine.play();
    // The fault holds for the first connection only.
    QVERIFY(station->waitForRequests(1, WaitMs));
    station->clearFaults();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    const QByteArray entry = engine.propertyText("playlist/0/id");
    QVERIFY(!entry.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), InOneSecond, WaitMs);
    QCOMPARE(engine.state(), MediaEngine::State::Reconnecting);
    QVERIFY(engine.isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QCOMPARE(engine.propertyText("playlist/0/id"), entry);
    QCOMPARE(engine.propertyText("playlist-count"), QByteArray("1"));
    QCOMPARE(station->requestCount(), 2);
    QCOMPARE(tap->calls(), QList<QByteArray>({"opened audio/wav Loopback Radio", "interrupted"}));
    engine.stop();
}

// The station is away long enough for the core to play all it had: the stream comes back in
// the same file, and once it plays the core waits for its cache as before should the network
// falter later.
void TestLiveStream::streamBackAfterSilenceKeepsTheUsualWaitAfterwards()
{
    auto station = makeStation();
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    const QByteArray entry = engine.propertyText("playlist/0/id");
    const QByteArray usualWait = engine.propertyText("cache-pause-wait");
    QVERIFY(!usualWait.isEmpty());
    station->refuseConnections(std::chrono::milliseconds(4000));
    QTRY_COMPARE_WITH_TIMEOUT(engine.propertyText("paused-for-cache"), QByteArray("yes"), WaitMs);
    QCOMPARE(engine.state(), MediaEngine::State::Reconnecting);
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QCOMPARE(engine.propertyText("paused-for-cache"), QByteArray("no"));
    QCOMPARE(engine.propertyText("cache-pause-wait"), usualWait);
    QCOMPARE(engine.propertyText("playlist/0/id"), entry);
    engine.stop();
}

// The server keeps the connection open and sends nothing more: that is a drop, long before
// libmpv's network would have given up on it (10 s).
void TestLiveStream::silentServerIsAStall()
{
    auto station = makeStation();
    station->setFaults({.stallAfterBytes = bytesOfSeconds(1)});
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), InOneSecond, 8000);
    QCOMPARE(station->openConnections(), 0);
    engine.stop();
}

void TestLiveStream::headWithoutEndFailsThePlay_data()
{
    QTest::addColumn<int>("lineEveryMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a header line a second") << 1000 << QStringLiteral("The station did not answer within 5 s");
    QTest::newRow("header lines without a pause")
        << 0 << QStringLiteral("The station's answer has over 64 KiB of headers");
}

// Each header line is a byte that comes, so the stall clock never runs out: the head has a
// time and a size of its own, and a station that exceeds either fails the play.
void TestLiveStream::headWithoutEndFailsThePlay()
{
    QFETCH(int, lineEveryMs);
    QFETCH(QString, reason);
    auto station = makeStation();
    station->setFaults({.headLineEveryMs = lineEveryMs});
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    QSignalSpy failed(&engine, &MediaEngine::playbackFailed);
    engine.setSource(station->url());
    engine.play();
    QVERIFY(failed.wait(WaitMs));
    QCOMPARE(engine.statusText(), reason);
    QCOMPARE(engine.state(), MediaEngine::State::Failed);
    QVERIFY(station->waitForOpenConnections(0, WaitMs));
    QCOMPARE(station->requestCount(), 1);
}

// A station that plays, drops, and then trickles the head of its answer: the attempt is given
// up, and the station is asked for again until it answers.
void TestLiveStream::headWithoutEndAfterADropIsAskedForAgain()
{
    auto station = makeStation();
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(station->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    station->setFaults({.headLineEveryMs = 1000});
    station->cutConnections();
    QTRY_VERIFY_WITH_TIMEOUT(station->requestCount() >= 3, WaitMs);
    QVERIFY(engine.isPlaying());
    station->clearFaults();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    engine.stop();
}

// The next station's request goes out while the old connection closes, before the new station
// answered (here it never does).
void TestLiveStream::switchCancelsTheOldConnectionAtOnce()
{
    auto first = makeStation();
    auto second = makeStation();
    second->setFaults({.stallAfterBytes = 0});
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(first->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    const QByteArray entry = engine.propertyText("playlist/0/id");
    engine.setSource(second->url());
    engine.play();
    // The old station is silent from the action on, not only once the next one answered.
    QCOMPARE(engine.propertyText("playlist-count"), QByteArray("0"));
    QVERIFY(first->waitForOpenConnections(0, WaitMs));
    QVERIFY(second->waitForRequests(1, WaitMs));
    QCOMPARE(engine.statusText(), QStringLiteral("Connecting..."));
    QCOMPARE(first->requestCount(), 1);

    second->clearFaults();
    auto third = makeStation();
    engine.setSource(third->url());
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QVERIFY(second->waitForOpenConnections(0, WaitMs));
    // The same core plays the next station in the old one's place.
    QVERIFY(engine.propertyText("playlist/0/id").toLongLong() > entry.toLongLong());
    QCOMPARE(engine.propertyText("playlist-count"), QByteArray("1"));
    engine.stop();
}

// A station's encoder was switched from MP3 to AAC while the stream was away: what comes back
// is opened as a stream of its own, which the core's demuxer for MP3 could not play.
void TestLiveStream::formatChangeAfterADropOpensTheStreamAnew()
{
    const QByteArray mp3 = encodedTone(QStringLiteral("libmp3lame"), QStringLiteral("mp3"));
    const QByteArray aac = encodedTone(QStringLiteral("aac"), QStringLiteral("adts"));
    QVERIFY2(!mp3.isEmpty() && !aac.isEmpty(), "ffmpeg encodes the tone");
    LoopbackHttpServer::Reply before;
    before.body = mp3.first(48 * 1024);
    before.contentType = "audio/mpeg";
    before.mode = LoopbackHttpServer::Mode::NoLength;
    before.extraHeaders = "icy-name: Changing Radio\r\n";
    m_server.setReply("/changing", before);
    auto tap = std::make_shared<RecordingTap>();
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setLiveStreamTap(tap);
    engine.setSource(m_server.url("/changing"));
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.requests().isEmpty(), WaitMs);
    LoopbackHttpServer::Reply after = before;
    after.body = aac;
    after.loopBody = aac;
    after.contentType = "audio/aac";
    after.mode = LoopbackHttpServer::Mode::Endless;
    after.bytesPerSecond = 16000;
    m_server.setReply("/changing", after);

    QTRY_COMPARE_WITH_TIMEOUT(engine.propertyText("file-format"), QByteArray("aac"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QVERIFY(engine.playsOwnConnection());
    // The response in the new format is let go of, and the stream asked for anew.
    QCOMPARE(m_server.requests().size(), 3);
    QCOMPARE(tap->calls(), QList<QByteArray>({"opened audio/mpeg Changing Radio", "interrupted", "closed",
                                              "opened audio/aac Changing Radio"}));
    engine.stop();
}

void TestLiveStream::streamJoinedInAFramePlaysFromTheBurst_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("demuxer");
    QTest::newRow("MP3") << QByteArray("audio/mpeg") << "libmp3lame" << "mp3" << QByteArray("mp3");
    QTest::newRow("AAC") << QByteArray("audio/aac") << "aac" << "adts" << QByteArray("aac");
    QTest::newRow("AAC announced as MP3") << QByteArray("audio/mpeg") << "aac" << "adts" << QByteArray();
    QTest::newRow("MP3 of no type") << QByteArray("application/octet-stream") << "libmp3lame" << "mp3" << QByteArray();
}

// A station's server starts each listener with a burst of what it holds, cut anywhere in a
// frame, then sends at the stream's pace. The station plays from the burst alone: here nothing
// follows it, and the sound must start before that silence is taken for a stall. Where the
// content type and the frames agree the core is told the format; where they do not it finds
// the format itself.
void TestLiveStream::streamJoinedInAFramePlaysFromTheBurst()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QString, codec);
    QFETCH(QString, format);
    QFETCH(QByteArray, demuxer);
    const QByteArray encoded = encodedTone(codec, format);
    QVERIFY2(encoded.size() >= 128 * 1024, "ffmpeg encodes the tone");
    LoopbackStreamServer station(contentType, {}, encoded.sliced(1001), 1 << 20);
    station.setFaults({.stallAfterBytes = 64 * 1024});
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(station.url());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(engine.statusText().startsWith(Playing) || station.requestCount() > 1, WaitMs);
    QCOMPARE(station.requestCount(), 1);
    QVERIFY2(engine.statusText().startsWith(Playing), qPrintable(engine.statusText()));
    QCOMPARE(engine.propertyText("options/demuxer-lavf-format"), demuxer);
}

void TestLiveStream::otherKindsGoToLibmpvsNetwork_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("file of known length") << QByteArray("file");
    QTest::newRow("hls") << QByteArray("hls");
}

void TestLiveStream::otherKindsGoToLibmpvsNetwork()
{
    QFETCH(QByteArray, kind);
    std::unique_ptr<LiveHlsStation> hls;
    QByteArray link;
    if (kind == "file") {
        LoopbackHttpServer::Reply file;
        file.body = toneWave(20);
        file.contentType = "audio/wav";
        m_server.setReply("/file.wav", file);
        link = m_server.url("/file.wav");
    } else {
        hls = std::make_unique<LiveHlsStation>(m_server);
        if (!hls->isReady())
            QSKIP("ffmpeg is not installed: no live playlist to play");
        link = hls->url();
    }
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(link);
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    QCOMPARE(engine.propertyText("path"), link);
    QVERIFY(!engine.playsOwnConnection());
    engine.stop();
}

void TestLiveStream::streamThatEndsIsNotPlayedForEver_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<int>("requests");
    // A 3 s clip that a web server sends without a length: at once, or at its playing rate
    // without any sign of a station.
    QTest::newRow("clip sent at once") << QByteArray("at once") << 1;
    QTest::newRow("clip sent at its rate") << QByteArray("paced") << 1;
    // A station that says it is live, but ends every response after a second: asked for again
    // twice, then given up.
    QTest::newRow("station that keeps ending") << QByteArray("station") << 3;
}

void TestLiveStream::streamThatEndsIsNotPlayedForEver()
{
    QFETCH(QByteArray, served);
    QFETCH(int, requests);
    std::unique_ptr<LoopbackStreamServer> station;
    QByteArray link;
    int requestsBefore = 0;
    const auto requestCount = [&] {
        return station ? station->requestCount() : int(m_server.requests().size()) - requestsBefore;
    };
    if (served == "at once") {
        requestsBefore = int(m_server.requests().size());
        LoopbackHttpServer::Reply clip;
        clip.body = toneWave(3);
        clip.contentType = "audio/wav";
        clip.mode = LoopbackHttpServer::Mode::NoLength;
        m_server.setReply("/clip.wav", clip);
        link = m_server.url("/clip.wav");
    } else {
        station = std::make_unique<LoopbackStreamServer>("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1),
                                                         ToneBytesPerSecond);
        if (served == "station") {
            station->setIcy({.headers = "icy-name: Loopback Radio\r\n"});
            station->setFaults({.closeAfterBytes = bytesOfSeconds(1)});
        } else {
            station->setFaults({.closeAfterBytes = bytesOfSeconds(3)});
        }
        link = station->url();
    }
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(link);
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), StationEnded, WaitMs);
    QCOMPARE(engine.state(), MediaEngine::State::Stopped);
    QVERIFY(!engine.isPlaying());
    QTest::qWait(NoAttemptMs);
    QCOMPARE(engine.statusText(), StationEnded);
    QCOMPARE(requestCount(), requests);
}

// A file plays on libmpv's network, so the next station retires its core; the next core
// cannot start. The picture's renderer must not draw from the retired core once it has ended.
void TestLiveStream::failedCoreStartLeavesNothingOnTheRetiredCore()
{
    void *faults = dlopen(CORE_START_FAULTS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(faults, dlerror());
    const auto allowCores = reinterpret_cast<void (*)(int)>(dlsym(faults, "quillo_test_allow_cores"));
    QVERIFY(allowCores);
    LoopbackHttpServer::Reply file;
    file.body = toneWave(20);
    file.contentType = "audio/wav";
    m_server.setReply("/long.wav", file);
    MpvEngine engine(MpvEngine::AudioOutput::Null, nullptr, QString::fromUtf8(CORE_START_FAULTS_LIBRARY));
    allowCores(1);  // the first core; the spare one made beside it fails
    engine.setSource(m_server.url("/long.wav"));
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    engine.setSource(m_server.url("/long.wav"));
    QVERIFY_THROWS_EXCEPTION(EngineError, engine.play());
    QTest::qWait(1000);  // the retired core ends in the background

    const auto noFunctions = [](void *, const char *) -> void * { return nullptr; };
    QVERIFY(!engine.videoRenderer()->initialize(noFunctions, nullptr));

    allowCores(-1);
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), Playing, WaitMs);
    engine.stop();
}

QTEST_GUILESS_MAIN(TestLiveStream)
#include "test_live_stream.moc"
