#include "EngineError.h"
#include "LoopbackHttpServer.h"
#include "MpvEngine.h"
#include "SidePlayer.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "UserAgent.h"
#include "VideoRenderer.h"
#include "WaveTone.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper bound in milliseconds for each QTRY_* wait, QSignalSpy::wait and waitForOpenConnections
// call in this file.
constexpr int WaitMs = 60000;

// Adds the Side column used by rows that run on either side of the player.
void addSideColumn()
{
    QTest::addColumn<Side>("side");
}

// Whether a setting is made before the engine's core exists (it is kept and given to the core
// at the first play) or while the core plays.
enum class Core { MadeLater, AlreadyPlaying };

// Adds Side first, then Core, so rows must stream a Side value before a Core value.
void addSideAndCoreColumns()
{
    addSideColumn();
    QTest::addColumn<Core>("core");
}

// Six seconds of TV as an MPEG-TS stream: a 320x240 picture with a key frame every two
// seconds, and sound. Empty when ffmpeg is not installed.
QByteArray transportStream()
{
    // An empty result from findExecutable short-circuits the condition below, so ffmpeg is only
    // run when it is found on PATH.
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    // The directory and tv.ts inside it are removed when the function returns, so the file is read
    // into memory before that.
    QTemporaryDir dir;
    const QString path = dir.filePath("tv.ts");
    // At rate 25, -g 50 with -keyint_min 50 places a key frame every 50 frames, that is every 2 s,
    // and -sc_threshold 0 keeps scene cuts from adding extra ones. Any non-zero exit code from
    // ffmpeg gives an empty result.
    if (ffmpeg.isEmpty()
        || QProcess::execute(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=6",
                                      "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=6", "-c:v",
                                      "libx264", "-preset", "veryfast", "-g", "50", "-keyint_min", "50", "-sc_threshold",
                                      "0", "-c:a", "aac", "-f", "mpegts", path})
               != 0) {
        return {};
    }
    QFile file(path);
    // A file that cannot be opened also gives an empty array, which initTestCase takes as having
    // no TV stream.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray closedPortUrl()
{
    // listen lets the system pick a free port, and closing right away leaves nothing listening
    // there, so a connection to that port is refused.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("no free port on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return "http://127.0.0.1:" + QByteArray::number(port) + "/radio.wav";
}

} // namespace

// The test fixture. One LoopbackHttpServer lives for the whole run, its replies are set once in
// initTestCase, and each slot ending in _data feeds the test of the same name.
class TestMpvEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsUntilTheEnd_data();
    void playsUntilTheEnd();
    void unplayableLinksEndInAnError_data();
    void unplayableLinksEndInAnError();
    void volumeAndMuteReachTheEngine_data();
    void volumeAndMuteReachTheEngine();
    void sidesStartAtTheirOwnVolume_data();
    void sidesStartAtTheirOwnVolume();
    void fitChoosesScaling_data();
    void fitChoosesScaling();
    void startUpOptionsTakeEffectAtTheFirstPlay();
    void refusedOptionThrows();
    void optionRefusedBeforeTheCoreFailsTheFirstPlayOnly();
    void nothingButPlayNeedsTheLibrary_data();
    void nothingButPlayNeedsTheLibrary();
    void stopEndsAnEndlessTransfer_data();
    void stopEndsAnEndlessTransfer();
    void slowStreamShowsBuffering();
    void ramPlaylistMovesPastABrokenLink();
    void ramPlaylistReplacesTheClipAtOnce_data();
    void ramPlaylistReplacesTheClipAtOnce();
    void missingSoundOutputIsNamed_data();
    void missingSoundOutputIsNamed();
    void soundServerListsTheProgramByName();
    void newLinkReplacesOldOneWithoutItsEvents();
    void nextStationKeepsTheSettingsAndClosesTheOldStream();
    void liveTransportStreamKeepsItsPicture();

private:
    // Shared by all tests, so its request log and connection count carry over between them. This
    // is why checks count from a saved size or wait for zero connections.
    LoopbackHttpServer m_server;
    // Set only when ffmpeg produced the stream and /tv.ts was registered; the tests that need it
    // skip otherwise.
    bool m_hasTvStream = false;
};

void TestMpvEngine::initTestCase()
{
    // The same Reply is reused and only its body changes, so /titled.wav keeps the audio/wav type.
    LoopbackHttpServer::Reply tone;
    tone.contentType = "audio/wav";
    tone.body = toneWave(2);
    m_server.setReply("/tone.wav", tone);
    // The second argument gives the tone a title, which a playsUntilTheEnd row expects to see
    // after "Playing - ".
    tone.body = toneWave(2, "Evening News");
    m_server.setReply("/titled.wav", tone);

    // /live.wav and /next.wav are separate paths sent at the tone's playing rate, so a test can
    // tell the next station's requests apart from the first one's.
    m_server.setReply("/live.wav", EndlessToneReply(ToneBytesPerSecond));
    m_server.setReply("/next.wav", EndlessToneReply(ToneBytesPerSecond));
    // Half the playing rate: the cache runs dry again and again.
    m_server.setReply("/slow.wav", EndlessToneReply(ToneBytesPerSecond / 2));

    LoopbackHttpServer::Reply playlist;
    playlist.contentType = "audio/x-pn-realaudio";
    // No reply is registered for /gone.wav, so it answers 404 before the player goes on to
    // /tone.wav. ramPlaylistMovesPastABrokenLink expects exactly one 404 status. Lines end in
    // CRLF, and the # line is a comment.
    playlist.body = "# the first mirror is gone\r\n" + m_server.url("/gone.wav") + "\r\n" + m_server.url("/tone.wav") + "\r\n";
    m_server.setReply("/mirrors.ram", playlist);
    // The row using /empty.ram expects "The playlist holds no stream link", so the /tone.wav line
    // after --stop-- must not be taken as a link.
    playlist.body = "# the station is gone\r\n--stop--\r\n" + m_server.url("/tone.wav") + "\r\n";
    m_server.setReply("/empty.ram", playlist);
    // A Silent reply stands for a playlist that is still on its way: its row expects the status to
    // stay at Connecting... while the old clip has already stopped.
    LoopbackHttpServer::Reply silent;
    silent.mode = LoopbackHttpServer::Mode::Silent;
    m_server.setReply("/slow.ram", silent);

    // A TV stream joined between two key frames, sent at its playing rate: the short
    // analysis of a live stream must still find its picture.
    const QByteArray tv = transportStream();
    if (!tv.isEmpty()) {
        constexpr int TsPacketBytes = 188;
        LoopbackHttpServer::Reply channel;
        channel.mode = LoopbackHttpServer::Mode::Endless;
        channel.contentType = "video/mp2t";
        // Six seconds of stream divided by six gives its playing rate. For example, a 600000-byte
        // stream is sent at 100000 bytes per second.
        channel.bytesPerSecond = int(tv.size() / 6);
        // Rounded down to whole 188-byte packets so the loop is cut on a packet boundary. Example:
        // 100000 / 188 = 531 packets, and 531 * 188 = 99828 bytes, about one second in, between
        // the key frames at 0 s and 2 s.
        const qsizetype oneSecondIn = channel.bytesPerSecond / TsPacketBytes * TsPacketBytes;
        // Rotating the body makes every pass, the first included, begin one second in. A client
        // therefore joins between key frames and must wait for the one at 2 s.
        channel.loopBody = tv.mid(oneSecondIn) + tv.left(oneSecondIn);
        m_server.setReply("/tv.ts", channel);
        m_hasTvStream = true;
    }
}

// Each row gives the side, the server path, and the exact status text that must show while the
// clip plays.
void TestMpvEngine::playsUntilTheEnd_data()
{
    addSideColumn();
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("playing");

    QTest::newRow("media player") << Side::MediaPlayer << QByteArray("/tone.wav") << QStringLiteral("Playing");
    QTest::newRow("realplayer") << Side::RealPlayer << QByteArray("/tone.wav") << QStringLiteral("Playing");
    QTest::newRow("with a title") << Side::MediaPlayer << QByteArray("/titled.wav")
                                  << QStringLiteral("Playing - Evening News");
}

// Plays a finite two-second tone and checks the whole sequence of statuses: Connecting... first,
// the playing text after it, and Stopped last.
void TestMpvEngine::playsUntilTheEnd()
{
    QFETCH(Side, side);
    QFETCH(QByteArray, path);
    QFETCH(QString, playing);
    SidePlayer player(side);
    player.play(m_server.url(path));
    // Checks the seen history rather than the current status, because the short clip may already
    // have ended when the status is polled.
    QTRY_VERIFY_WITH_TIMEOUT(player.seen.contains(playing), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Stopped"), WaitMs);
    QCOMPARE(player.seen.first(), QStringLiteral("Connecting..."));
    QCOMPARE(player.seen.last(), QStringLiteral("Stopped"));
    QVERIFY(player.seen.indexOf(playing) > 0);
    // A station without a user agent of its own is asked for under the player's name.
    const QList<LoopbackHttpServer::Request> requests = m_server.requestsFor(path);
    QVERIFY(!requests.isEmpty());
    // Covers every request recorded for this path so far, including any made by earlier tests, and
    // each one must carry the player's user agent.
    for (const LoopbackHttpServer::Request &request : requests)
        QCOMPARE(request.header("User-Agent"), QByteArray(UserAgent()));
}

void TestMpvEngine::unplayableLinksEndInAnError_data()
{
    addSideColumn();
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<QString>("reason");

    // Both links are computed once for all rows. The closed port is only known to be free at the
    // moment of this call.
    const QByteArray missing = m_server.url("/missing.wav");
    const QByteArray closed = closedPortUrl();
    QTest::newRow("404, media player") << Side::MediaPlayer << missing << QStringLiteral("404");
    QTest::newRow("404, realplayer") << Side::RealPlayer << missing << QStringLiteral("404");
    QTest::newRow("closed port, media player") << Side::MediaPlayer << closed
                                               << QStringLiteral("The server refused the connection");
    QTest::newRow("closed port, realplayer") << Side::RealPlayer << closed
                                             << QStringLiteral("The server refused the connection");
}

void TestMpvEngine::unplayableLinksEndInAnError()
{
    QFETCH(Side, side);
    QFETCH(QByteArray, link);
    QFETCH(QString, reason);
    SidePlayer player(side);
    // Waiting for playbackFailed, rather than for a status text, ends the wait as soon as the
    // failure is reported.
    QSignalSpy failed(&player.engine, &MediaEngine::playbackFailed);
    player.play(link);
    QVERIFY(failed.wait(WaitMs));
    QVERIFY2(player.status().contains(reason), qPrintable(player.status()));
    QCOMPARE(player.seen.first(), QStringLiteral("Connecting..."));
    // A failing link must never pass through Playing; the status only shows the reason, either the
    // HTTP code or the refused-connection text.
    QVERIFY(!player.seen.contains("Playing"));
}

// The rows cover both sides, both Core cases, the ends of the 0 to 100 scale, and values outside
// it: 150 must read back as 100, and -5 as 0.
void TestMpvEngine::volumeAndMuteReachTheEngine_data()
{
    addSideAndCoreColumns();
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("expected");

    QTest::newRow("media player, before the core") << Side::MediaPlayer << Core::MadeLater << 35 << 35.0;
    QTest::newRow("realplayer, before the core") << Side::RealPlayer << Core::MadeLater << 35 << 35.0;
    QTest::newRow("media player, while playing") << Side::MediaPlayer << Core::AlreadyPlaying << 35 << 35.0;
    QTest::newRow("realplayer, while playing") << Side::RealPlayer << Core::AlreadyPlaying << 35 << 35.0;
    QTest::newRow("silent") << Side::RealPlayer << Core::MadeLater << 0 << 0.0;
    QTest::newRow("full") << Side::MediaPlayer << Core::AlreadyPlaying << 100 << 100.0;
    QTest::newRow("above the scale") << Side::MediaPlayer << Core::MadeLater << 150 << 100.0;
    QTest::newRow("below the scale") << Side::RealPlayer << Core::AlreadyPlaying << -5 << 0.0;
}

void TestMpvEngine::volumeAndMuteReachTheEngine()
{
    QFETCH(Side, side);
    QFETCH(Core, core);
    QFETCH(int, volume);
    QFETCH(double, expected);
    SidePlayer player(side);
    if (core == Core::AlreadyPlaying)
        player.play(m_server.url("/live.wav"));
    // Volume is set before mute in both Core cases, so a core made later has to apply both stored
    // values.
    player.setVolume(volume);
    player.setMute(true);
    if (core == Core::MadeLater)
        player.play(m_server.url("/live.wav"));
    // The property is read right after play without waiting, so stored settings must already be in
    // the core when play returns.
    QCOMPARE(player.engine.propertyText("volume").toDouble(), expected);
    QCOMPARE(player.engine.propertyText("mute"), QByteArray("yes"));
    player.setMute(false);
    QCOMPARE(player.engine.propertyText("mute"), QByteArray("no"));
    // Unmuting must not disturb the volume the core already holds.
    QCOMPARE(player.engine.propertyText("volume").toDouble(), expected);
    player.stop();
}

// The two sides expect different starting volumes, so neither side may pick up the other's
// default.
void TestMpvEngine::sidesStartAtTheirOwnVolume_data()
{
    addSideColumn();
    QTest::addColumn<double>("volume");

    QTest::newRow("media player: its design volume") << Side::MediaPlayer << 50.0;
    QTest::newRow("realplayer: the engine's own") << Side::RealPlayer << 100.0;
}

// The player's gauge shows 100 at start without sending it: until it first changes, each side
// plays at the volume it was made with.
void TestMpvEngine::sidesStartAtTheirOwnVolume()
{
    QFETCH(Side, side);
    QFETCH(double, volume);
    // No setVolume call is made, so the value read is the one this side's engine began with.
    SidePlayer player(side);
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    QCOMPARE(player.engine.propertyText("volume").toDouble(), volume);
    player.stop();
}

// Fit maps to video-unscaled "no" and the picture's own size maps to "downscale-big". keepaspect
// stays "yes" in every row.
void TestMpvEngine::fitChoosesScaling_data()
{
    addSideAndCoreColumns();
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QByteArray>("unscaled");

    QTest::newRow("media player, fit, before the core") << Side::MediaPlayer << Core::MadeLater << true << QByteArray("no");
    QTest::newRow("media player, own size, while playing")
        << Side::MediaPlayer << Core::AlreadyPlaying << false << QByteArray("downscale-big");
    QTest::newRow("realplayer, fit, while playing") << Side::RealPlayer << Core::AlreadyPlaying << true << QByteArray("no");
    QTest::newRow("realplayer, own size, before the core")
        << Side::RealPlayer << Core::MadeLater << false << QByteArray("downscale-big");
}

void TestMpvEngine::fitChoosesScaling()
{
    QFETCH(Side, side);
    QFETCH(Core, core);
    QFETCH(bool, fit);
    QFETCH(QByteArray, unscaled);
    SidePlayer player(side);
    if (core == Core::AlreadyPlaying)
        player.play(m_server.url("/live.wav"));
    // Setting the opposite value first makes the second call a real change, so a default that
    // happens to match cannot pass the check.
    player.setFit(!fit);
    player.setFit(fit);
    if (core == Core::MadeLater)
        player.play(m_server.url("/live.wav"));
    QCOMPARE(player.engine.propertyText("video-unscaled"), unscaled);
    QCOMPARE(player.engine.propertyText("keepaspect"), QByteArray("yes"));
    player.stop();
}

// The player sets the RealPlayer side's options at start-up, long before anything plays.
void TestMpvEngine::startUpOptionsTakeEffectAtTheFirstPlay()
{
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    TRealAudio real(engine);
    real.SetSeekBar(false);
    real.SetCoverArt(false);
    real.SetKeepAspect(true);
    // Loop is turned on and then off, so the core must end up with the last value, "no".
    real.SetLoop(true);
    real.SetLoop(false);
    // Still empty because the options are only kept until the first play makes a core.
    QCOMPARE(engine.propertyText("osd-bar"), QByteArray());
    real.SetSource(m_server.url("/tone.wav"));
    real.DoPlay();
    QCOMPARE(engine.propertyText("osd-bar"), QByteArray("no"));
    QCOMPARE(engine.propertyText("audio-display"), QByteArray("no"));
    QCOMPARE(engine.propertyText("keepaspect"), QByteArray("yes"));
    QCOMPARE(engine.propertyText("loop-file"), QByteArray("no"));
    real.DoStop();
}

void TestMpvEngine::refusedOptionThrows()
{
    // With a core already playing, setOption reports a refused option at once by throwing
    // EngineError.
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setSource(m_server.url("/live.wav"));
    engine.play();
    try {
        engine.setOption("no-such-option", "1");
        QFAIL("an unknown option was accepted");
    } catch (const EngineError &error) {
        // The error text must name the option, so a user can tell which setting was refused.
        QVERIFY2(QByteArray(error.what()).contains("no-such-option"), error.what());
    }
    // A known option with a value it cannot take is refused as well.
    QVERIFY_THROWS_EXCEPTION(EngineError, engine.setOption("volume", "loud"));
    engine.stop();
}

// Before the core exists nobody can tell a refused option: the first play, which makes the
// core, reports it instead of playing. The options set with it still count, and the next
// play plays.
void TestMpvEngine::optionRefusedBeforeTheCoreFailsTheFirstPlayOnly()
{
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    QSignalSpy changed(&engine, &MediaEngine::statusChanged);
    // The bad option comes first and a good one after it; the good one must still reach the core.
    engine.setOption("no-such-option", "1");
    engine.setOption("loop-file", "inf");
    engine.setSource(m_server.url("/live.wav"));
    try {
        engine.play();
        QFAIL("an unknown option was accepted");
    } catch (const EngineError &error) {
        QVERIFY2(QByteArray(error.what()).contains("no-such-option"), error.what());
    }
    QCOMPARE(engine.statusText(), QStringLiteral("Stopped"));
    // No statusChanged at all, so the failed play never showed Connecting...
    QCOMPARE(changed.count(), 0);
    QCOMPARE(engine.propertyText("loop-file"), QByteArray("inf"));
    // The refused option does not fail this second play.
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
    engine.stop();
}

// One row names a library file that does not exist, and the other names a real library without the
// mpv_ functions. The error must carry the file name or the missing-function text.
void TestMpvEngine::nothingButPlayNeedsTheLibrary_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no such file") << QStringLiteral("libmpv-missing.so.9") << QStringLiteral("libmpv-missing.so.9");
    QTest::newRow("not libmpv") << QStringLiteral("libc.so.6") << QStringLiteral("has no function mpv_");
}

// The player starts and browses without libmpv; only playing needs it, and tells why it
// cannot play.
void TestMpvEngine::nothingButPlayNeedsTheLibrary()
{
    QFETCH(QString, library);
    QFETCH(QString, reason);
    // The third argument names the library to load, so every call below runs without a working
    // libmpv.
    MpvEngine engine(MpvEngine::AudioOutput::Null, nullptr, library);
    QSignalSpy changed(&engine, &MediaEngine::statusChanged);
    TRealAudio real(engine);
    real.SetSeekBar(false);
    real.SetCoverArt(false);
    real.SetKeepAspect(true);
    real.SetLoop(false);
    engine.setVolume(40);
    engine.setMute(true);
    engine.setFit(true);
    engine.setShown(false);
    engine.setFullScreen(true);
    engine.stop();
    engine.close();
    engine.play();  // no source: nothing to do
    engine.prepare();  // loads in the background; the failure shows at the play
    QCOMPARE(engine.statusText(), QStringLiteral("Stopped"));
    // A video renderer is still handed out even though the library never loaded.
    QVERIFY(engine.videoRenderer());

    engine.setSource(m_server.url("/tone.wav"));
    try {
        engine.play();
        QFAIL("played without libmpv");
    } catch (const EngineError &error) {
        const QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.startsWith("The media engine (libmpv) could not be loaded: "), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
    }
    // After the failed load the status stays Stopped and no status change is signalled.
    QCOMPARE(engine.statusText(), QStringLiteral("Stopped"));
    QCOMPARE(changed.count(), 0);
    // A second play throws again, so the failed load is reported at every play, not only the
    // first.
    QVERIFY_THROWS_EXCEPTION(EngineError, engine.play());
}

void TestMpvEngine::stopEndsAnEndlessTransfer_data()
{
    addSideColumn();
    QTest::newRow("media player") << Side::MediaPlayer;
    QTest::newRow("realplayer") << Side::RealPlayer;
}

void TestMpvEngine::stopEndsAnEndlessTransfer()
{
    QFETCH(Side, side);
    SidePlayer player(side);
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    // The stream is read over exactly one connection while it plays.
    QCOMPARE(m_server.openConnections(), 1);
    player.stop();
    QCOMPARE(player.status(), QStringLiteral("Stopped"));
    // Stop only has to set the status at once. The server then sees the connection close within
    // the wait.
    QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
    QTest::qWait(200);  // late events of the stopped stream must not bring back another text
    QCOMPARE(player.status(), QStringLiteral("Stopped"));
}

void TestMpvEngine::slowStreamShowsBuffering()
{
    SidePlayer player(Side::MediaPlayer);
    player.play(m_server.url("/slow.wav"));
    // /slow.wav arrives at half the playing rate, so after playback starts the cache runs dry and
    // the status turns to "Buffering" followed by a percentage.
    QTRY_VERIFY_WITH_TIMEOUT(player.status().startsWith("Buffering "), WaitMs);
    // Buffering must follow a Playing status, not take its place.
    QVERIFY(player.seen.contains("Playing"));
    QVERIFY(player.status().endsWith('%'));
    player.stop();
    QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
}

void TestMpvEngine::ramPlaylistMovesPastABrokenLink()
{
    SidePlayer player(Side::RealPlayer);
    player.play(m_server.url("/mirrors.ram"));
    QTRY_VERIFY_WITH_TIMEOUT(player.seen.contains("Playing"), WaitMs);
    // Exactly one 404 status: the dead mirror is tried once, and the next entry is the one that
    // plays.
    QVERIFY(player.seen.filter("404").size() == 1);
}

void TestMpvEngine::ramPlaylistReplacesTheClipAtOnce_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("status");

    // The expected texts are prefixes; the not-found row has the reading error appended after the
    // colon.
    QTest::newRow("still downloading") << QByteArray("/slow.ram") << QStringLiteral("Connecting...");
    QTest::newRow("not found") << QByteArray("/missing.ram") << QStringLiteral("Cannot read the playlist: ");
    QTest::newRow("no link in it") << QByteArray("/empty.ram") << QStringLiteral("The playlist holds no stream link");
}

// The clip that plays stops when a playlist is set, however long the playlist takes to come
// and whatever it holds.
void TestMpvEngine::ramPlaylistReplacesTheClipAtOnce()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, status);
    SidePlayer player(Side::RealPlayer);
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    // The playlist replaces a clip that is playing, and in every row the core must go idle right
    // away.
    player.play(m_server.url(path));
    QTRY_COMPARE_WITH_TIMEOUT(player.engine.propertyText("idle-active"), QByteArray("yes"), WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(player.status().startsWith(status), qPrintable(player.status()), WaitMs);
    // Waits past any late events from live.wav, then checks that the core has not gone back to
    // playing.
    QTest::qWait(200);
    QCOMPARE(player.engine.propertyText("idle-active"), QByteArray("yes"));
}

void TestMpvEngine::missingSoundOutputIsNamed_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("status");

    // Only the start of each status is fixed; libmpv's reason follows after "pulse: ".
    QTest::newRow("sound only") << QByteArray("/live.wav")
                                << QStringLiteral("Cannot play: the sound output could not be opened (pulse: ");
    QTest::newRow("with a picture") << QByteArray("/tv.ts")
                                    << QStringLiteral("Playing without sound: the sound output could not be opened (pulse: ");
}

// A sound server that is not there: the status names the sound output, with libmpv's reason,
// and a stream with a picture goes on showing it.
void TestMpvEngine::missingSoundOutputIsNamed()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, status);
    if (path == "/tv.ts" && !m_hasTvStream)
        QSKIP("ffmpeg is not installed: no TV stream to play");
    // An empty temporary directory gives a socket path with nothing listening behind it.
    QTemporaryDir noServer;
    const QByteArray pulseServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(noServer.filePath("native")));
    // The guard puts PULSE_SERVER back, or removes it if it was unset or empty, even when a
    // failing QVERIFY returns early.
    const auto restore = qScopeGuard([&pulseServer] {
        if (pulseServer.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", pulseServer);
    });

    // System output together with ao=pulse makes the core really use PulseAudio, and so the
    // missing server.
    SidePlayer player(Side::MediaPlayer, MpvEngine::AudioOutput::System);
    player.engine.setOption("ao", "pulse");
    player.play(m_server.url(path));
    QTRY_VERIFY2_WITH_TIMEOUT(player.status().startsWith(status), qPrintable(player.status()), WaitMs);
    // The status must close the parenthesis around libmpv's reason.
    QVERIFY2(player.status().endsWith(')'), qPrintable(player.status()));
    if (path == "/tv.ts") {
        // Without sound the picture still decodes at its full 320-pixel width, and the core does
        // not go idle.
        QTRY_COMPARE_WITH_TIMEOUT(player.engine.propertyText("video-params/w"), QByteArray("320"), WaitMs);
        QCOMPARE(player.engine.propertyText("idle-active"), QByteArray("no"));
    }
    player.stop();
}

// Sound settings list a playing stream under the program's name, not under libmpv's "mpv":
// both the program and its sound stream.
// A private PulseAudio with a silent sink stands in for the user's sound server.
void TestMpvEngine::soundServerListsTheProgramByName()
{
    // The test skips unless both programs are on PATH.
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pulseaudio.isEmpty() || pactl.isEmpty())
        QSKIP("PulseAudio is not installed");
    QTemporaryDir runtime;
    const QString socket = runtime.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_RUNTIME_DIR point into the temporary directory, so the private daemon keeps its
    // files there.
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    QProcess server;
    server.setProcessEnvironment(environment);
    // -n skips the default configuration, so only the null sink and the socket at the temporary
    // path are loaded. --exit-idle-time=-1 keeps the daemon running while it has no clients.
    server.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                              QStringLiteral("--load=module-null-sink sink_name=silent"),
                              QStringLiteral("--load=module-native-protocol-unix socket=") + socket});
    // Declared before the PULSE_SERVER guard, so it is destroyed after it: the variable is
    // restored first, then the daemon is stopped.
    const auto endServer = qScopeGuard([&server] {
        server.terminate();
        server.waitForFinished();
    });
    // The socket file appears once the daemon listens; playing before that would find no server.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), WaitMs);

    const QByteArray pulseServer = qgetenv("PULSE_SERVER");
    // Set in this process's own environment too, because the sound client inside the engine runs
    // here and not in the child process.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    const auto restore = qScopeGuard([&pulseServer] {
        if (pulseServer.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", pulseServer);
    });
    SidePlayer player(Side::MediaPlayer, MpvEngine::AudioOutput::System);
    player.engine.setOption("ao", "pulse");
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);

    QProcess list;
    // pactl gets the same environment, so it queries the private daemon.
    list.setProcessEnvironment(environment);
    list.start(pactl, {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    QVERIFY(list.waitForFinished(WaitMs));
    const QByteArray streams = list.readAllStandardOutput();
    for (const char *property : {"application.name = \"Quillo Vela\"", "media.name = \"Quillo Vela\""})
        QVERIFY2(streams.contains(property), streams.constData());
    player.stop();
}

// The end of the stream that was playing arrives after the new one was asked for; it must
// not be taken for the new stream's end or failure.
void TestMpvEngine::newLinkReplacesOldOneWithoutItsEvents()
{
    SidePlayer player(Side::MediaPlayer);
    QSignalSpy failed(&player.engine, &MediaEngine::playbackFailed);
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    // Clearing seen drops the first stream's statuses, so the comparison below covers only what
    // came after the new link.
    player.seen.clear();
    player.play(m_server.url("/tone.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Stopped"), WaitMs);
    // Exactly these three in this order, so no Stopped or failure from live.wav's end slipped in
    // between.
    QCOMPARE(player.seen, QStringList({"Connecting...", "Playing", "Stopped"}));
    QCOMPARE(failed.count(), 0);
}

// The next station plays on a core of its own while the old one ends in the background:
// what was set before still holds for it, and only one stream stays open.
void TestMpvEngine::nextStationKeepsTheSettingsAndClosesTheOldStream()
{
    SidePlayer player(Side::MediaPlayer);
    // Volume is set before the first play, and mute and fit while it plays; all three must still
    // hold on the new core.
    player.setVolume(40);
    player.play(m_server.url("/live.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    player.setMute(true);
    player.setFit(true);
    // Counting from here, the next station must add exactly one request.
    const qsizetype requestsBefore = m_server.requests().size();

    player.play(m_server.url("/next.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("Playing"), WaitMs);
    // The old station's connection must close, leaving only the new one open.
    QVERIFY(m_server.waitForOpenConnections(1, WaitMs));
    QCOMPARE(m_server.requests().size(), requestsBefore + 1);
    // 40 comes back in the core's fixed six-decimal text form.
    QCOMPARE(player.engine.propertyText("volume"), QByteArray("40.000000"));
    QCOMPARE(player.engine.propertyText("mute"), QByteArray("yes"));
    QCOMPARE(player.engine.propertyText("video-unscaled"), QByteArray("no"));
    // The next station is a live stream: the player's own connection reads it for the core.
    QVERIFY(player.engine.playsOwnConnection());
    QVERIFY(player.engine.propertyText("path").startsWith("quillo-live://"));
    player.stop();
    QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
}

void TestMpvEngine::liveTransportStreamKeepsItsPicture()
{
    if (!m_hasTvStream)
        QSKIP("ffmpeg is not installed: no TV stream to play");
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    // The renderer exists before play, so spying on it now catches the first videoStarted.
    QSignalSpy video(engine.videoRenderer(), &VideoRenderer::videoStarted);
    engine.setSource(m_server.url("/tv.ts"));
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.propertyText("video-params/w"), QByteArray("320"), WaitMs);
    // At least once, since the signal may fire more than one time.
    QVERIFY(video.count() >= 1);
    // The AAC sound track is decoded along with the picture.
    QCOMPARE(engine.propertyText("audio-codec-name"), QByteArray("aac"));
    engine.stop();
}

QTEST_GUILESS_MAIN(TestMpvEngine)
#include "test_mpv_engine.moc"
