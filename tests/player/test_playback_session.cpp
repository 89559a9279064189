/*
 * Tests PlaybackSession with no window. FakeSelection stands in for the station lists and
 * RecordingDialogs catches dialogs. Both engines are RecordingEngine objects that write to one
 * shared log, each entry starting with the engine's name. Each test gets a fresh TempDataDir from
 * init, so a session made later in the same test reads the last-station file an earlier session
 * wrote. Link sorting is checked through WayOfLink alone, and the last-station file through
 * WriteLastStation and ReadLastStation directly.
 */
#include "LastStation.h"
#include "LinkWay.h"
#include "PlaybackSession.h"
#include "RecordingDialogs.h"
#include "RecordingEngine.h"
#include "StationSelection.h"
#include "TempDataDir.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <array>

// Needed so these types can be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(LinkWay)
Q_DECLARE_METATYPE(LinkOrigin)
Q_DECLARE_METATYPE(Station)

namespace {

// Gives each row of each list its own link.
QByteArray stationLink(Category list, int row)
{
    return "http://127.0.0.1/" + QByteArray::number(list) + "/" + QByteArray::number(row);
}

// Lists of a given length each, with a selection the session moves, and what it made current.
class FakeSelection : public StationSelection
{
public:
    // Lengths per list: list 2 holds one entry and list 4 none; -1 in selected means no row is
    // selected.
    std::array<int, ListCount> counts{5, 5, 1, 2, 0};
    std::array<int, ListCount> selected{-1, -1, -1, -1, -1};
    bool random = false;
    // Each list and row the session made current, in the order it did so.
    QList<std::pair<Category, int>> madeCurrent;

    int count(Category list) const override { return counts[list]; }
    int selectedRow(Category list) const override { return selected[list]; }
    QByteArray linkAt(Category list, int row) const override { return stationLink(list, row); }
    // A row past the end leaves the list with no selection, stored as -1.
    void setSelectedRow(Category list, int row) override { selected[list] = row < counts[list] ? row : -1; }
    void makeSelectionCurrent(Category list) override { madeCurrent.append({list, selected[list]}); }
    bool isRandomMode() const override { return random; }
};

} // namespace

// What plays, without any window: the way of each link, the engine calls of a play, the moves
// through the lists and the station kept for the next start.
class TestPlaybackSession : public QObject
{
    Q_OBJECT

private:
    // Made fresh in init and deleted in cleanup, so no test sees another test's files.
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    FakeSelection lists;
    // Both engines append here, so the order of their calls relative to each other can be checked.
    QStringList engineLog;
    QList<QUrl> browserPages;
    // The requests the stations picked come with, as the library knows them.
    QHash<QByteArray, StreamRequest> saved;

    std::unique_ptr<PlaybackSession> makeSession(bool writes = true)
    {
        PlaybackSession::Setup setup;
        setup.dataDirectory = dir->path();
        setup.writesDataDirectory = writes;
        setup.dialogs = &dialogs;
        // made counts the engines this lambda builds: the first is named WMP and every later one
        // rvideo. The tests treat mediaPlayerEngine as the WMP one.
        setup.createEngine = [this, made = 0](QObject *) mutable {
            auto engine = std::make_unique<RecordingEngine>();
            engine->sharedLog = &engineLog;
            engine->name = made++ == 0 ? QStringLiteral("WMP") : QStringLiteral("rvideo");
            return std::unique_ptr<MediaEngine>(std::move(engine));
        };
        setup.openInBrowser = [this](const QUrl &page) { browserPages.append(page); };
        auto session = std::make_unique<PlaybackSession>(std::move(setup), lists);
        // Drops whatever the engines logged while the session was built, so the tests compare only
        // the calls that follow.
        engineLog.clear();
        return session;
    }

private slots:
    void init()
    {
        dir = new TempDataDir;
        // Resets the counts, selections, random mode and made-current record to their defaults.
        lists = {};
        dialogs.shown.clear();
        browserPages.clear();
        saved.clear();
    }

    void cleanup() { delete dir; }

    void wayOfLink_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<LinkOrigin>("origin");
        QTest::addColumn<LinkWay>("way");
        const auto list = LinkOrigin::List;
        const auto outside = LinkOrigin::Outside;
        // Rows: # marks a web page even when .ram comes before it; an rtsp link with .ram in its
        // path or .rm in its host goes to RealPlayer, while http with .RAM in capitals stays on
        // the own connection; http, https, HLS and a list's .pls use the own connection; mms, rtsp
        // and file go to the Media Player.
        QTest::newRow("nothing") << QByteArray() << list << LinkWay::Nothing;
        QTest::newRow("web page") << QByteArray("http://127.0.0.1/page#top") << list << LinkWay::WebPage;
        QTest::newRow("# wins over .ram") << QByteArray("http://127.0.0.1/a.ram#x") << list << LinkWay::WebPage;
        QTest::newRow(".ram") << QByteArray("rtsp://127.0.0.1/a.ram") << list << LinkWay::RealPlayer;
        QTest::newRow(".rm in the host") << QByteArray("rtsp://x.rm.example/live") << list << LinkWay::RealPlayer;
        QTest::newRow("capital .RAM") << QByteArray("http://127.0.0.1/A.RAM") << list << LinkWay::OwnConnection;
        QTest::newRow("plain http stream") << QByteArray("http://127.0.0.1:8000/live.mp3") << list
                                           << LinkWay::OwnConnection;
        QTest::newRow("https stream") << QByteArray("https://127.0.0.1/live.mp3") << list << LinkWay::OwnConnection;
        QTest::newRow("HLS index: handed over once it answers") << QByteArray("http://127.0.0.1/live.m3u8") << list
                                                                << LinkWay::OwnConnection;
        QTest::newRow("a list's playlist link is opened as any stream")
            << QByteArray("http://127.0.0.1/listen.pls") << list << LinkWay::OwnConnection;
        QTest::newRow("mms") << QByteArray("mms://127.0.0.1/live") << list << LinkWay::MediaPlayer;
        QTest::newRow("rtsp") << QByteArray("rtsp://127.0.0.1/live") << list << LinkWay::MediaPlayer;
        QTest::newRow("local file") << QByteArray("file:///tmp/a.mp3") << list << LinkWay::MediaPlayer;
        QTest::newRow("outside playlist link is read") << QByteArray("http://127.0.0.1/listen.pls") << outside
                                                       << LinkWay::Playlist;
        QTest::newRow("outside .ram is RealPlayer's") << QByteArray("http://127.0.0.1/a.ram") << outside
                                                      << LinkWay::RealPlayer;
        QTest::newRow("outside icy:// plays as http") << QByteArray("icy://127.0.0.1:8000/live") << outside
                                                      << LinkWay::OwnConnection;
        QTest::newRow("outside javascript") << QByteArray("javascript:alert(1)") << outside << LinkWay::Refused;
        QTest::newRow("outside line break") << QByteArray("http://127.0.0.1/a\nb") << outside << LinkWay::Refused;
    }

    void wayOfLink()
    {
        QFETCH(QByteArray, link);
        QFETCH(LinkOrigin, origin);
        QFETCH(LinkWay, way);
        QCOMPARE(WayOfLink(link, origin), way);
    }

    void play_data()
    {
        QTest::addColumn<QByteArray>("previous");  // link of an earlier play, or none
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("browserPages");

        // A Media Player play stops rvideo, shows WMP and hides rvideo before it sets the source
        // and plays; a RealPlayer play closes WMP, shows rvideo and hides WMP instead.
        QTest::newRow("plain link, first play")
            << QByteArray() << QByteArray("http://127.0.0.1/live.mp3")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource http://127.0.0.1/live.mp3",
                           "WMP play"}
            << 0;
        QTest::newRow(".ram link") << QByteArray() << QByteArray("rtsp://127.0.0.1/a.ram")
                                   << QStringList{"WMP close", "rvideo show", "WMP hide",
                                                  "rvideo setSource rtsp://127.0.0.1/a.ram", "rvideo play"}
                                   << 0;
        // A # link opens one browser page and still plays, in the Media Player unless the play
        // before it went to RealPlayer.
        QTest::newRow("# goes to the browser, then to the Media Player")
            << QByteArray() << QByteArray("http://127.0.0.1/page#top")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource http://127.0.0.1/page#top",
                           "WMP play"}
            << 1;
        QTest::newRow("# after a RealPlayer play stays with RealPlayer")
            << QByteArray("http://127.0.0.1/a.rm") << QByteArray("http://127.0.0.1/page#top")
            << QStringList{"WMP close", "rvideo show", "WMP hide", "rvideo setSource http://127.0.0.1/page#top",
                           "rvideo play"}
            << 1;
        QTest::newRow("# in a link that is no web address opens no browser")
            << QByteArray() << QByteArray("file:///etc/passwd#x")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource file:///etc/passwd#x", "WMP play"}
            << 0;
        // setRequestHeaders comes between setSource and play, carrying the saved request's page
        // and agent joined by a bar.
        QTest::newRow("a station's requests go with it")
            << QByteArray() << QByteArray("http://127.0.0.1/tv.m3u8")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource http://127.0.0.1/tv.m3u8",
                           "WMP setRequestHeaders http://127.0.0.1/page | Agent", "WMP play"}
            << 0;
    }

    void play()
    {
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, link);
        QFETCH(QStringList, calls);
        QFETCH(int, browserPages);

        // Only the tv.m3u8 row finds a request here; every other link gets an empty one from
        // value.
        saved.insert("http://127.0.0.1/tv.m3u8", {"http://127.0.0.1/page", "Agent"});
        const auto session = makeSession();
        if (!previous.isEmpty()) {
            session->setCurrentStation({"Before", previous});
            session->play();
            // Clearing the log here leaves only the calls of the play under test to compare.
            engineLog.clear();
        }
        QSignalSpy started(session.get(), &PlaybackSession::playStarted);
        session->setCurrentStation({"Caf\xe9 FM", link, saved.value(link)});
        session->play();
        QCOMPARE(engineLog, calls);
        QCOMPARE(this->browserPages.size(), browserPages);
        // The name is kept byte for byte, including its byte above 127.
        QCOMPARE(session->playing().name, QByteArray("Caf\xe9 FM"));
        QCOMPARE(started.size(), 1);
    }

    void refusedEngineCallAbandonsThePlay()
    {
        const auto session = makeSession();
        QSignalSpy started(session.get(), &PlaybackSession::playStarted);
        session->setCurrentStation({"First", "http://127.0.0.1/live.mp3"});
        // failOn makes the engine refuse play, and the session must then show one error dialog and
        // report no start.
        static_cast<RecordingEngine &>(session->mediaPlayerEngine()).failOn = QStringLiteral("play");
        session->play();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, RecordingDialogs::Shown::Error);
        QCOMPARE(started.size(), 0);
    }

    void move_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        // Rows: list, selected row, step, expected row. List 1 has five rows, so moving from 4 by
        // +1 wraps to 0; list 2 has one row, so it selects row 0 again.
        QTest::newRow("next") << 0 << 1 << +1 << 2;
        QTest::newRow("next wraps to the first") << 1 << 4 << +1 << 0;
        QTest::newRow("previous wraps to the last") << 0 << 0 << -1 << 4;
        QTest::newRow("one entry reselects itself") << 2 << 0 << +1 << 0;
    }

    void move()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(int, expected);
        const auto session = makeSession();
        // Only this list has a selection, so the session must move within it.
        lists.selected[list] = row;
        step > 0 ? session->selectNext() : session->selectPrevious();
        QCOMPARE(lists.selected[list], expected);
        QCOMPARE(lists.madeCurrent, (QList<std::pair<Category, int>>{{Category(list), expected}}));
        // Moving selects a row and makes it current but plays nothing.
        QVERIFY(engineLog.isEmpty());
    }

    void withoutSelectionAsksForOne()
    {
        const auto session = makeSession();
        QSignalSpy status(session.get(), &PlaybackSession::statusChanged);
        session->selectNext();
        lists.random = true;
        session->selectPrevious();
        // The plain move and the random move each emit a status line, the second being the Select
        // prompt, and neither one makes anything current.
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("  Status: Select..."));
        QVERIFY(lists.madeCurrent.isEmpty());
    }

    // seed := seed * 134775813 + 1 from 0; pick := (4 * seed) div 2^32 for five entries: the last
    // entry is never drawn.
    void randomDrawsTheFixedSequence()
    {
        const auto session = makeSession();
        lists.selected[TvCategory] = 0;
        // Traced with the formula above: the first pick uses seed 1, and 4 / 2^32 rounds down to
        // 0; the second uses seed 134775814, and 4 times that is 539103256, still under 2^32, so
        // it gives 0 again.
        lists.random = true;
        QList<int> picks;
        for (int i = 0; i < 8; ++i) {
            session->selectNext();
            picks.append(lists.selected[TvCategory]);
        }
        QCOMPARE(picks, (QList<int>{0, 0, 3, 0, 1, 2, 1, 0}));
    }

    void volumeReachesBothEnginesOnlyWhenItChanges()
    {
        const auto session = makeSession();
        QSignalSpy changed(session.get(), &PlaybackSession::volumeChanged);
        session->setVolume(100);
        // Neither call reaches an engine: the volume starts at 100, and 140 is held at 100.
        session->setVolume(140);
        QVERIFY(engineLog.isEmpty());
        session->setVolume(-5);
        // -5 is held at 0, sent once to each engine with WMP first, and signalled once.
        QCOMPARE(engineLog, (QStringList{"WMP setVolume 0", "rvideo setVolume 0"}));
        QCOMPARE(session->volume(), 0);
        QCOMPARE(changed.size(), 1);
    }

    void lastStationPlaysAtTheNextStart_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<bool>("openedEarly");
        QTest::addColumn<QByteArray>("plays");
        // Rows: with resume and nothing from outside, the kept station plays; without resume
        // nothing plays; a link from outside plays in place of the kept one.
        QTest::newRow("resumed, with its requests") << true << false << QByteArray("http://127.0.0.1/gone/live");
        QTest::newRow("not asked to resume") << false << false << QByteArray();
        QTest::newRow("a link from outside wins") << true << true << QByteArray("http://127.0.0.1:8000/outside");
    }

    // Kept by what it is, not where it was: its link need be in no list.
    void lastStationPlaysAtTheNextStart()
    {
        QFETCH(bool, resume);
        QFETCH(bool, openedEarly);
        QFETCH(QByteArray, plays);
        {
            // The first session ends at this brace, before the next session reads the file it
            // wrote.
            const auto first = makeSession();
            first->setResumeLast(true);
            first->playFoundStation({"Gone TV", "http://127.0.0.1/gone/live", {"http://127.0.0.1/page", "Agent"}});
        }
        const auto next = makeSession();
        next->setResumeLast(resume);
        if (openedEarly)
            next->openFromOutside("http://127.0.0.1:8000/outside", "Outside");
        // A link from outside does not play before takeLinksFromOutside is called.
        QVERIFY(engineLog.isEmpty());
        next->takeLinksFromOutside();
        QCOMPARE(next->playing().link, plays);
        if (plays.isEmpty())
            return;
        // Exactly one source is set, so the kept station and the outside link never both play.
        QCOMPARE(engineLog.filter("setSource").size(), 1);
        if (!openedEarly) {
            QCOMPARE(next->playing(), (Station{"Gone TV", plays, {"http://127.0.0.1/page", "Agent"}}));
            QVERIFY(engineLog.contains("WMP setRequestHeaders http://127.0.0.1/page | Agent"));
        }
    }

    // A web page is kept as the station that played last, but the start does not play it: the
    // browser would open at every start.
    void webPageIsNotPlayedAtTheNextStart()
    {
        const QByteArray page = "http://127.0.0.1/page#top";
        {
            const auto first = makeSession();
            first->setResumeLast(true);
            first->setCurrentStation({"Page", page});
            first->play();
        }
        // The browser opened once, for the first play, and the page is still the kept link.
        QCOMPARE(browserPages.size(), 1);
        QCOMPARE(ReadLastStation(dir->path()).value_or(Station{}).link, page);
        const auto next = makeSession();
        next->setResumeLast(true);
        next->takeLinksFromOutside();
        // Still one page and no engine call: the start skipped the kept web page.
        QCOMPARE(browserPages.size(), 1);
        QVERIFY(engineLog.isEmpty());
        QVERIFY(next->playing().link.isEmpty());
    }

    // A link from outside with no title is named by its stream once the stream says it; a
    // title or a station's own name wins, and a station picked meanwhile stays current as it is.
    void streamNamesALinkFromOutside_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("streamName");
        QTest::addColumn<bool>("otherPickedMeanwhile");
        QTest::addColumn<QByteArray>("currentName");
        QTest::addColumn<QByteArray>("playingName");
        const QByteArray link = "http://127.0.0.1:8000/outside";
        // Rows: the stream's name names an untitled link; a line break in that name becomes a
        // space; an empty name leaves the link as the name; a given title wins; and when another
        // station is picked meanwhile, it stays current while the playing one takes the stream's
        // name.
        QTest::newRow("untitled link") << QByteArray() << "Loopback FM" << false << QByteArray("Loopback FM")
                                       << QByteArray("Loopback FM");
        QTest::newRow("line break in the stream's name") << QByteArray() << "Loopback\nFM" << false
                                                         << QByteArray("Loopback FM") << QByteArray("Loopback FM");
        QTest::newRow("stream without a name") << QByteArray() << "" << false << link << link;
        QTest::newRow("titled link") << QByteArray("Outside") << "Loopback FM" << false << QByteArray("Outside")
                                     << QByteArray("Outside");
        QTest::newRow("another station picked") << QByteArray() << "Loopback FM" << true << QByteArray("Other")
                                                << QByteArray("Loopback FM");
    }

    void streamNamesALinkFromOutside()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, streamName);
        QFETCH(bool, otherPickedMeanwhile);
        QFETCH(QByteArray, currentName);
        QFETCH(QByteArray, playingName);
        const auto session = makeSession();
        session->takeLinksFromOutside();
        auto &engine = static_cast<RecordingEngine &>(session->mediaPlayerEngine());
        // The name is set on the engine before the link opens, and the checks come after the
        // Playing report.
        engine.reportStreamStationName(streamName);
        QSignalSpy renamed(session.get(), &PlaybackSession::playingRenamed);
        session->openFromOutside("http://127.0.0.1:8000/outside", title);
        QVERIFY(session->isPlaying());
        if (otherPickedMeanwhile)
            session->setCurrentStation({"Other", "http://127.0.0.1:8000/other"});
        engine.reportStatus(QStringLiteral("Playing"));
        QCOMPARE(session->current().name, currentName);
        QCOMPARE(session->playing().name, playingName);
        QCOMPARE(session->nowPlaying().stationName, QString::fromUtf8(playingName));
        // playingRenamed fires once, and only when the stream's name replaced a title-less link as
        // the name.
        QCOMPARE(renamed.count(), playingName == title || playingName.startsWith("http") ? 0 : 1);
    }

    // A station that plays under its own name keeps it, whatever its stream calls itself.
    void stationKeepsItsOwnName()
    {
        const auto session = makeSession();
        auto &engine = static_cast<RecordingEngine &>(session->mediaPlayerEngine());
        // The stream's name is already there before the play, yet the found station keeps its own
        // name.
        engine.reportStreamStationName(QStringLiteral("Loopback FM"));
        session->playFoundStation({"Radio One", "http://127.0.0.1:8000/one", {}});
        engine.reportStatus(QStringLiteral("Playing"));
        QCOMPARE(session->current().name, QByteArray("Radio One"));
        QCOMPARE(session->playing().name, QByteArray("Radio One"));
    }

    void lastStationIsKeptOnlyWhenAskedAndAllowed_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("asked") << true << true << true;
        QTest::newRow("not asked") << false << true << false;
        // writes false stands for a second player on the same folder; then nothing is written,
        // even when resume is asked for.
        QTest::newRow("a second player on the folder") << true << false << false;
    }

    void lastStationIsKeptOnlyWhenAskedAndAllowed()
    {
        QFETCH(bool, resume);
        QFETCH(bool, writes);
        QFETCH(bool, kept);
        const auto session = makeSession(writes);
        session->setResumeLast(resume);
        session->setCurrentStation({"Radio", "http://127.0.0.1/radio"});
        session->play();
        QCOMPARE(dir->exists(LastStationFile), kept);
    }

    void damagedLastStationFileIsNoStation_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row must read as no station: an empty file, fewer fields than name, link and the
        // two request fields, an empty link, a %0A in the link or %0D%0A in a request field, and
        // 70 KiB of one byte.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("too few fields") << QByteArray("Name\thttp://127.0.0.1/\n");
        QTest::newRow("no link") << QByteArray("Name\t\t\t\n");
        QTest::newRow("line break in the link") << QByteArray("Name\thttp://127.0.0.1/%0Ax\t\t\n");
        QTest::newRow("line break in a header") << QByteArray("Name\thttp://127.0.0.1/\tref%0D%0AX-Evil: 1\t\n");
        QTest::newRow("larger than any station") << QByteArray(70 * 1024, 'x');
    }

    void damagedLastStationFileIsNoStation()
    {
        QFETCH(QByteArray, content);
        dir->write(LastStationFile, content);
        QVERIFY(!ReadLastStation(dir->path()));
    }

    // What is written is what the next start reads: a station too large for the file is not
    // kept, and neither is the one before it, which did not play last.
    void lastStationTooLargeToReadBackIsNotKept()
    {
        QVERIFY(WriteLastStation(dir->path(), {"Radio", "http://127.0.0.1/radio", {}}));
        // A 16 KiB link and a 6 KiB page, both filled with a byte above 127.
        const Station huge{"Huge", "http://127.0.0.1/" + QByteArray(16 * 1024, '\xe9'),
                           {"http://127.0.0.1/" + QByteArray(6 * 1024, '\xe9'), "Agent"}};
        const bool written = WriteLastStation(dir->path(), huge);
        // WriteLastStation reports success only when the station it wrote reads back.
        QCOMPARE(written, ReadLastStation(dir->path()).has_value());
        // The Radio entry written first is gone as well, so nothing reads back.
        QCOMPARE(ReadLastStation(dir->path()), std::nullopt);
    }

    void lastStationReadsBackWhole_data()
    {
        QTest::addColumn<Station>("station");
        QTest::addColumn<QByteArray>("name");  // as read back
        // The tab in the name reads back as a space, which leaves three spaces; the space and the
        // %20 in the link come back unchanged.
        QTest::newRow("every field") << Station{"Caf\xe9 \t FM", "http://127.0.0.1/a b%20c",
                                                {"http://127.0.0.1/r", "Agent/1.0 (x)"}}
                                     << QByteArray("Caf\xe9   FM");
        QTest::newRow("no requests") << Station{"Radio", "http://127.0.0.1/radio", {}} << QByteArray("Radio");
    }

    void lastStationReadsBackWhole()
    {
        QFETCH(Station, station);
        QFETCH(QByteArray, name);
        QVERIFY(WriteLastStation(dir->path(), station));
        const std::optional<Station> read = ReadLastStation(dir->path());
        QVERIFY(read);
        QCOMPARE(read->link, station.link);
        QCOMPARE(read->request, station.request);
        QCOMPARE(read->name, name);
    }
};

QTEST_MAIN(TestPlaybackSession)
#include "test_playback_session.moc"
