/*
 * Checks the two player adapters, TWMP and TRealAudio, against a RecordingEngine that keeps every
 * call it gets as a line of text in calls, so each test compares that list with the sequence it
 * expects. A LoopbackHttpServer member shared by all tests serves .ram playlists by path. The
 * tests expect the RealAudio adapter to download those playlists, hand the first link to the
 * engine, move to the next link on each engine failure, and turn download and engine errors into
 * its status text. The waits use QTRY macros because a download only finishes in the event loop.
 */
#include "EngineError.h"
#include "LoopbackHttpServer.h"
#include "RecordingEngine.h"
#include "TRealAudio.h"
#include "TWMP.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Upper bound for each QTRY wait on the loopback server; the macros return as soon as the
// condition holds, so this value only matters when a test fails.
constexpr int WaitMs = 20000;

// Builds a finished reply with the given body, served under the playlist content type that the
// RealAudio tests use.
LoopbackHttpServer::Reply textReply(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    reply.contentType = "audio/x-pn-realaudio";
    return reply;
}

} // namespace

class TestEngineAdapters : public QObject
{
    Q_OBJECT

private slots:
    void mediaPlayerPassesItsCallsOn();
    void realPlayerPassesItsCallsOn();
    void statusEventsFollowTheEngine();
    void ramPlaysFirstLinkThenNextAfterError();
    void ramShowsLastErrorWhenNoLinkWorks();
    void ramDownloadProblemsShowInStatus_data();
    void ramDownloadProblemsShowInStatus();
    void linksNotDownloadedGoToEngineAsTheyAre_data();
    void linksNotDownloadedGoToEngineAsTheyAre();
    void ramThatIsAStreamGoesToEngine();
    void stopWhileFetchingPlaysNothing();
    void engineErrorAfterDownloadBecomesStatus();

private:
    // One server serves the whole test object, so a reply set by path stays set for the later
    // tests, even when a _data function sets it. The missing row expects a path that was never set
    // to answer with HTTP 404.
    LoopbackHttpServer m_server;
};

void TestEngineAdapters::mediaPlayerPassesItsCallsOn()
{
    RecordingEngine engine;
    TWMP wmp(engine);
    wmp.show();
    wmp.setURL("http://tv.example/live");
    wmp.play();
    wmp.setVolume(40);
    wmp.setMute(true);
    wmp.setStretchToFit(true);
    wmp.setFullScreen(true);
    wmp.stop();
    wmp.hide();
    wmp.close();
    // The leading setVolume 50 comes from the adapter itself, before any call the test makes; each
    // later entry follows one TWMP call in order, with on or off for the booleans.
    QCOMPARE(engine.calls, QStringList({"setVolume 50", "show", "setSource http://tv.example/live", "play", "setVolume 40",
                                        "setMute on", "setFit on", "setFullScreen on", "stop", "hide", "close"}));
}

void TestEngineAdapters::realPlayerPassesItsCallsOn()
{
    RecordingEngine engine;
    TRealAudio real(engine);
    // The start-up options, off, off, on, off.
    real.SetSeekBar(false);
    real.SetCoverArt(false);
    real.SetKeepAspect(true);
    real.SetLoop(false);
    // Fit on, then off: each time the first option takes not Fit, the second Fit.
    real.SetOwnSize(false);
    real.SetScaleToFit(true);
    real.SetOwnSize(true);
    real.SetScaleToFit(false);
    real.SetSource("rtsp://media.example/clip.rm");
    real.DoPlay();
    real.SetVolume(70);
    real.SetMute(false);
    // GetFullScreen is checked after each change, so the adapter must keep the full-screen state
    // it last sent.
    real.SetFullScreen();
    QVERIFY(real.GetFullScreen());
    real.SetOriginalSize();
    QVERIFY(!real.GetFullScreen());
    real.DoStop();
    real.Hide();
    QCOMPARE(engine.calls,
             QStringList({"setOption osd-bar=no", "setOption audio-display=no", "setOption keepaspect=yes",
                          "setOption loop-file=no", "setFit on", "setFit on", "setFit off", "setFit off",
                          "setSource rtsp://media.example/clip.rm", "play", "setVolume 70", "setMute off",
                          "setFullScreen on", "setFullScreen off", "stop", "hide"}));
}

void TestEngineAdapters::statusEventsFollowTheEngine()
{
    RecordingEngine mpEngine;
    RecordingEngine rpEngine;
    TWMP wmp(mpEngine);
    TRealAudio real(rpEngine);
    QSignalSpy wmpSpy(&wmp, &TWMP::OnStatusChange);
    QSignalSpy realSpy(&real, &TRealAudio::OnStateChange);
    // Each engine reports once, and each adapter must emit exactly one signal and keep the text
    // for its own getter, never taking the other engine's report.
    mpEngine.reportStatus("Buffering 40%");
    rpEngine.reportStatus("Playing - News");
    QCOMPARE(wmpSpy.count(), 1);
    QCOMPARE(realSpy.count(), 1);
    QCOMPARE(wmp.status(), QStringLiteral("Buffering 40%"));
    QCOMPARE(real.GetStatusText(), QStringLiteral("Playing - News"));
}

void TestEngineAdapters::ramPlaysFirstLinkThenNextAfterError()
{
    // The first line is a comment and the line endings are CRLF, so the reader must skip the #
    // line and drop the carriage returns to get two clean links.
    m_server.setReply("/two.ram", textReply("# two mirrors\r\nrtsp://a.example/1.rm\r\nhttp://b.example/2.rm\r\n"));
    RecordingEngine engine;
    TRealAudio real(engine);
    real.SetSource(m_server.url("/two.ram"));
    real.DoPlay();
    // The status is already set when DoPlay returns, before the download has finished in the event
    // loop.
    QCOMPARE(real.GetStatusText(), QStringLiteral("Connecting..."));
    // stop comes first, from setting a playlist as the source, and then only the first mirror is
    // handed over.
    QTRY_COMPARE_WITH_TIMEOUT(engine.calls, QStringList({"stop", "setSource rtsp://a.example/1.rm", "play"}), WaitMs);

    engine.failPlayback("tcp: Connection refused");
    // Compared without waiting: the adapter must move to the second link inside the failure report
    // itself.
    QCOMPARE(engine.calls, QStringList({"stop", "setSource rtsp://a.example/1.rm", "play", "setSource http://b.example/2.rm",
                                        "play"}));
    engine.reportStatus("Playing");
    QCOMPARE(real.GetStatusText(), QStringLiteral("Playing"));
}

void TestEngineAdapters::ramShowsLastErrorWhenNoLinkWorks()
{
    m_server.setReply("/one.ram", textReply("rtsp://a.example/1.rm\n"));
    RecordingEngine engine;
    TRealAudio real(engine);
    real.SetSource(m_server.url("/one.ram"));
    real.DoPlay();
    QTRY_COMPARE_WITH_TIMEOUT(engine.calls.size(), 3, WaitMs);
    engine.failPlayback("http: HTTP error 404 Not Found");
    engine.failPlayback("http: HTTP error 404 Not Found");
    // With no link left, the second failure adds no call, so the adapter does not start the list
    // over.
    QCOMPARE(engine.calls.size(), 3);
    QCOMPARE(real.GetStatusText(), QStringLiteral("http: HTTP error 404 Not Found"));
}

void TestEngineAdapters::ramDownloadProblemsShowInStatus_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expected");

    // The link after --stop-- must not count, so the reader stops at that line and this playlist
    // holds no link.
    m_server.setReply("/empty.ram", textReply("# nothing here\n--stop--\nrtsp://late.example/x.rm\n"));
    QTest::newRow("missing") << QByteArray("/missing.ram") << QStringLiteral("Cannot read the playlist: the server has nothing at this address (HTTP 404)");
    QTest::newRow("no link in it") << QByteArray("/empty.ram") << QStringLiteral("The playlist holds no stream link");
}

void TestEngineAdapters::ramDownloadProblemsShowInStatus()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expected);
    RecordingEngine engine;
    TRealAudio real(engine);
    QSignalSpy infoSpy(&real, &TRealAudio::OnStatsInfoChange);
    real.SetSource(m_server.url(path));
    real.DoPlay();
    QTRY_VERIFY_WITH_TIMEOUT(real.GetStatusText().contains(expected), WaitMs);
    QVERIFY(infoSpy.count() >= 2);  // connecting, then the problem
    // What played before stopped when the playlist was set, and nothing plays after.
    QCOMPARE(engine.calls, QStringList({"stop"}));
}

void TestEngineAdapters::linksNotDownloadedGoToEngineAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("link");
    // None of these is fetched by the adapter: an rtsp .ram, a local path, an http link with .ram
    // only in its host, and an .rm file.
    QTest::newRow("rtsp .ram") << QByteArray("rtsp://media.example/show.ram");
    QTest::newRow("local .ram") << QByteArray("/home/user/show.ram");
    QTest::newRow(".ram in the host name") << QByteArray("http://radio.ramfm.example/live");
    QTest::newRow(".rm file") << QByteArray("http://media.example/show.rm");
}

void TestEngineAdapters::linksNotDownloadedGoToEngineAsTheyAre()
{
    QFETCH(QByteArray, link);
    RecordingEngine engine;
    TRealAudio real(engine);
    real.SetSource(link);
    real.DoPlay();
    // No leading stop here, unlike a downloaded playlist: the link goes straight to the engine.
    QCOMPARE(engine.calls, QStringList({"setSource " + QString::fromUtf8(link), "play"}));
}

void TestEngineAdapters::ramThatIsAStreamGoesToEngine()
{
    LoopbackHttpServer::Reply stream;
    stream.mode = LoopbackHttpServer::Mode::Endless;
    stream.contentType = "audio/mpeg";
    // The body never ends and its type is audio/mpeg, so the adapter must stop reading it as a
    // playlist and pass the link itself on.
    stream.loopBody = QByteArray(4096, '\x55');
    m_server.setReply("/live.ram", stream);
    RecordingEngine engine;
    TRealAudio real(engine);
    const QByteArray link = m_server.url("/live.ram");
    real.SetSource(link);
    real.DoPlay();
    QTRY_COMPARE_WITH_TIMEOUT(engine.calls, QStringList({"stop", "setSource " + QString::fromUtf8(link), "play"}), WaitMs);
    // The adapter must also close its download, or the endless reply would keep a connection open.
    QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
}

void TestEngineAdapters::stopWhileFetchingPlaysNothing()
{
    LoopbackHttpServer::Reply silent;
    silent.mode = LoopbackHttpServer::Mode::Silent;
    // Silent keeps the connection open without any answer, so the download is still running when
    // DoStop is called.
    m_server.setReply("/slow.ram", silent);
    RecordingEngine engine;
    TRealAudio real(engine);
    real.SetSource(m_server.url("/slow.ram"));
    real.DoPlay();
    QTRY_COMPARE_WITH_TIMEOUT(m_server.openConnections(), 1, WaitMs);
    real.DoStop();
    QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
    // One stop comes from setting the playlist source and one from DoStop; no setSource follows,
    // because the download was cut off.
    QCOMPARE(engine.calls, QStringList({"stop", "stop"}));
    QCOMPARE(real.GetStatusText(), QStringLiteral("Stopped"));
}

// An engine that refuses the link read from a playlist cannot throw into the network event
// that delivered it; its error shows as the status instead.
void TestEngineAdapters::engineErrorAfterDownloadBecomesStatus()
{
    class RefusingEngine : public RecordingEngine
    {
    public:
        // This play does not call the base class, so no play entry is logged and the list ends at
        // the setSource before it.
        void play() override { throw EngineError("Media engine: loading the stream failed (invalid parameter)"); }
    };
    m_server.setReply("/refused.ram", textReply("rtsp://a.example/1.rm\nrtsp://b.example/2.rm\n"));
    RefusingEngine engine;
    TRealAudio real(engine);
    real.SetSource(m_server.url("/refused.ram"));
    real.DoPlay();
    QTRY_VERIFY_WITH_TIMEOUT(real.GetStatusText().contains("invalid parameter"), WaitMs);
    // A failure that comes after the refused play must not move on to the second link.
    engine.failPlayback("late failure");
    QCOMPARE(engine.calls, QStringList({"stop", "setSource rtsp://a.example/1.rm"}));
}

QTEST_GUILESS_MAIN(TestEngineAdapters)
#include "test_engine_adapters.moc"
