/*
 * Drives a PlaybackSession over a fake radio list and a recording engine, and reads which station
 * the session keeps ready from the keepReady and dropReady calls the engine records. Each test
 * gets a fresh data directory and a five-station list in init. It builds a session through
 * makeSession, which also points the list back at that session, then plays a row and replays the
 * listener's moves. The checks look at the last keepReady, at the row left selected, and at when
 * dropReady follows.
 */
#include "PlaybackSession.h"
#include "RecordingDialogs.h"
#include "RecordingEngine.h"
#include "StationSelection.h"
#include "TempDataDir.h"

#include <QTest>

namespace {

// The radio list with links of its own; a pick makes the entry current, as the playlist
// window's does.
class ListsOfLinks : public StationSelection
{
public:
    QList<QByteArray> radio;
    // -1 means no row is picked; makeSelectionCurrent then leaves the session's station as it was.
    int selected = -1;
    bool random = false;
    // Set by makeSession; makeSelectionCurrent dereferences it whenever a row is picked, so a pick
    // must not come before a session is made.
    PlaybackSession *session = nullptr;

    // Only the radio list has entries; every other category reads as empty, with no selection and
    // empty links.
    int count(Category list) const override { return list == RadioCategory ? int(radio.size()) : 0; }
    int selectedRow(Category list) const override { return list == RadioCategory ? selected : -1; }
    QByteArray linkAt(Category list, int row) const override { return list == RadioCategory ? radio.value(row) : QByteArray(); }
    void setSelectedRow(Category list, int row) override
    {
        if (list == RadioCategory)
            selected = row;
    }
    // The current station is named after its row, e.g. row 2 becomes "Station 2" with station(2)'s
    // link.
    void makeSelectionCurrent(Category list) override
    {
        if (list == RadioCategory && selected >= 0)
            session->setCurrentStation({"Station " + QByteArray::number(selected), radio.value(selected)});
    }
    bool isRandomMode() const override { return random; }
};

QByteArray station(int row)
{
    // Loopback links that differ only by row, so a recorded call names the row it was for, e.g.
    // station(3) ends in "station-3".
    return "http://127.0.0.1/station-" + QByteArray::number(row);
}

QList<QByteArray> stations(int count)
{
    QList<QByteArray> links;
    for (int row = 0; row < count; ++row)
        links.append(station(row));
    return links;
}

} // namespace

// Which station the session keeps ready beside the one playing, and when it lets it go, seen
// at the engine seam.
class TestReadyStation : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    ListsOfLinks lists;

    std::unique_ptr<PlaybackSession> makeSession(int readyIdleMs = 60000)
    {
        PlaybackSession::Setup setup;
        setup.dataDirectory = dir->path();
        setup.dialogs = &dialogs;
        // Every session gets a RecordingEngine, which is what lets engine() cast the session's
        // engine down to read its calls.
        setup.createEngine = [](QObject *) { return std::unique_ptr<MediaEngine>(std::make_unique<RecordingEngine>()); };
        setup.readyIdleMs = readyIdleMs;
        auto session = std::make_unique<PlaybackSession>(std::move(setup), lists);
        // Assigned after construction, so the list reaches only the newest session; lists = {} in
        // init clears it again.
        lists.session = session.get();
        return session;
    }

    static RecordingEngine &engine(PlaybackSession &session)
    {
        return static_cast<RecordingEngine &>(session.mediaPlayerEngine());
    }

    // The listener's moves: n Next, p Previous, P Play, s Stop.
    static void act(PlaybackSession &session, const QString &moves)
    {
        // Any other character is skipped, so an empty string means no moves.
        for (const QChar move : moves) {
            if (move == u'n')
                session.selectNext();
            else if (move == u'p')
                session.selectPrevious();
            else if (move == u'P')
                session.play();
            else if (move == u's')
                session.stop();
        }
    }

    // Picks the row as the playlist window would, making it the session's current station, before
    // Play.
    void playRow(PlaybackSession &session, int row)
    {
        lists.selected = row;
        lists.makeSelectionCurrent(RadioCategory);
        session.play();
    }

    // Keeps only the calls that make or drop a ready station, in the order the engine got them.
    static QStringList readyCalls(const RecordingEngine &engine)
    {
        QStringList calls;
        for (const QString &call : engine.calls) {
            if (call.startsWith(QLatin1String("keepReady")) || call == QLatin1String("dropReady"))
                calls.append(call);
        }
        return calls;
    }

    // The text the engine records for keepReady of this link; tests compare it whole, so the
    // trailing part must match exactly.
    static QString keep(const QByteArray &link) { return QStringLiteral("keepReady ") + QString::fromUtf8(link) + " |  | "; }

private slots:
    void init()
    {
        dir = new TempDataDir;
        // Clears random mode, the selection and the session pointer left by the test before.
        lists = {};
        lists.radio = stations(5);
    }
    void cleanup() { delete dir; }

    void stationMadeReady_data()
    {
        QTest::addColumn<QList<QByteArray>>("links");
        QTest::addColumn<int>("playedRow");
        QTest::addColumn<bool>("random");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QByteArray>("ready");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("Next's station while one plays") << stations(5) << 2 << false << "" << station(3) << 2;
        QTest::newRow("wrapping past the last") << stations(5) << 4 << false << "" << station(0) << 4;
        QTest::newRow("the station moved to, before its play") << stations(5) << 2 << false << "n" << station(3) << 3;
        QTest::newRow("after it played, the one after it") << stations(5) << 2 << false << "nP" << station(4) << 3;
        QTest::newRow("Previous's after a backwards move") << stations(5) << 2 << false << "pP" << station(0) << 1;
        QTest::newRow("wrapping past the first backwards") << stations(5) << 1 << false << "pP" << station(4) << 0;
        // In random mode the next pick is drawn ahead, and this row expects that draw to land on
        // row 0; the next row shows Next then selecting it.
        QTest::newRow("random mode's next pick, drawn ahead") << stations(5) << 3 << true << "" << station(0) << 3;
        QTest::newRow("and Next picks it") << stations(5) << 3 << true << "n" << station(0) << 0;
        // Rows 1 and 2 repeat the playing link, so the ready station is the first different one,
        // row 3.
        QTest::newRow("the playing station's other entries passed over")
            << QList<QByteArray>{station(0), station(0), station(0), station(3)} << 0 << false << "" << station(3) << 0;
    }

    void stationMadeReady()
    {
        QFETCH(QList<QByteArray>, links);
        QFETCH(int, playedRow);
        QFETCH(bool, random);
        QFETCH(QString, moves);
        QFETCH(QByteArray, ready);
        QFETCH(int, selectedAfter);
        lists.radio = links;
        lists.random = random;
        auto session = makeSession();
        session->setKeepNextReady(true);
        playRow(*session, playedRow);
        act(*session, moves);
        const QStringList calls = readyCalls(engine(*session));
        QVERIFY(!calls.isEmpty());
        // E.g. playing row 2 then "nP" makes station 3 ready, then station 4 once row 3 plays;
        // only the last must match.
        QCOMPARE(calls.last(), keep(ready));
        QCOMPARE(lists.selected, selectedAfter);
        // Never more than one: each new one replaces the one before in the engine.
        QVERIFY(!calls.contains(keep(links.value(playedRow))) || moves.contains(u'P'));
    }

    // The entry the pointer rests on replaces the neighbour, until the listener picks one.
    void pointedEntryMadeReady()
    {
        auto session = makeSession();
        session->setKeepNextReady(true);
        playRow(*session, 0);
        // A pointed entry takes the neighbour's place; QTRY allows its keepReady to arrive after
        // this call rather than during it.
        session->prepareToPlayLink(station(3));
        QTRY_COMPARE(readyCalls(engine(*session)).last(), keep(station(3)));
        // Next from row 0 selects row 1, and that selected entry replaces the pointed one.
        act(*session, QStringLiteral("n"));
        QCOMPARE(readyCalls(engine(*session)).last(), keep(station(1)));
    }

    void nothingReadyWhenOff()
    {
        auto session = makeSession();
        playRow(*session, 1);
        // Without setKeepNextReady(true) no move, playing or not, asks the engine to keep a
        // station ready.
        act(*session, QStringLiteral("nPpP"));
        QVERIFY(readyCalls(engine(*session)).isEmpty());
    }

    // Only a live stream on the player's own connection gets a station ready beside it, and
    // only one of those is kept ready.
    void onlyBesideAndForOwnConnections_data()
    {
        QTest::addColumn<QByteArray>("played");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("kept");
        QTest::newRow("live http beside live http") << station(0) << station(1) << true;
        QTest::newRow("beside an mms stream") << QByteArray("mms://127.0.0.1/tv") << station(1) << false;
        QTest::newRow("beside a RealPlayer link") << QByteArray("http://127.0.0.1/a.ram") << station(1) << false;
        QTest::newRow("an mms stream") << station(0) << QByteArray("mms://127.0.0.1/tv") << false;
        QTest::newRow("an rtsp stream") << station(0) << QByteArray("rtsp://127.0.0.1/cam") << false;
    }

    void onlyBesideAndForOwnConnections()
    {
        QFETCH(QByteArray, played);
        QFETCH(QByteArray, next);
        QFETCH(bool, kept);
        // Row 0 plays and row 1 is the only neighbour, so at most one keepReady can come.
        lists.radio = {played, next};
        auto session = makeSession();
        session->setKeepNextReady(true);
        playRow(*session, 0);
        QCOMPARE(readyCalls(engine(*session)), kept ? QStringList{keep(next)} : QStringList());
    }

    void readyStationLetGo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop") << "stop";
        QTest::newRow("the setting goes off") << "off";
        QTest::newRow("no action for a while") << "idle";
    }

    void readyStationLetGo()
    {
        QFETCH(QString, how);
        // A 50 ms idle limit lets the idle case drop the ready station within the QTRY wait; the
        // others keep 60 s so only their own action can drop it.
        auto session = makeSession(how == QLatin1String("idle") ? 50 : 60000);
        session->setKeepNextReady(true);
        playRow(*session, 0);
        QCOMPARE(readyCalls(engine(*session)), QStringList{keep(station(1))});
        if (how == QLatin1String("stop"))
            session->stop();
        else if (how == QLatin1String("off"))
            session->setKeepNextReady(false);
        // The same single keepReady, then exactly one dropReady, whichever way it was let go.
        QTRY_COMPARE(readyCalls(engine(*session)), (QStringList{keep(station(1)), QStringLiteral("dropReady")}));
        // An action of the listener makes one ready again, while a station plays.
        if (how == QLatin1String("idle")) {
            // Next selects row 1, and the moved-to station is made ready before it plays.
            session->selectNext();
            QCOMPARE(readyCalls(engine(*session)).last(), keep(station(1)));
        }
    }
};

QTEST_GUILESS_MAIN(TestReadyStation)
#include "test_ready_station.moc"
