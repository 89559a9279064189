/*
 * Exercises RadioDirectory and TvDirectory against LoopbackHttpServer instances that serve fixture
 * answers. The radio tests check the query string and User-Agent that a search sends. They also
 * check failover through a list of base links, keeping whichever server answered, the error texts,
 * and that a newer search supersedes an older one in both signals and open connections. The TV
 * tests go through loadTv, which builds a fresh TvDirectory on a cache folder per call, and use
 * ageCache to backdate copies so that day-old ones are revalidated. The remaining cases check
 * which answers TvListsCache keeps and which it discards.
 */
#include "DirectoryFixtures.h"
#include "LoopbackHttpServer.h"
#include "RadioDirectory.h"
#include "TvDirectory.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Links inside raw strings are written with JSON's \/ for a slash: moc takes the // of a
// link there for the start of a comment and then misses the test class.

namespace {

// Upper bound for each wait on a signal or on server-side state.
constexpr int WaitMs = 20000;
// The search endpoint; it is both the path whose reply is set and the key under which sent
// requests are looked up.
constexpr char SearchPath[] = "/json/stations/search";

QString baseOf(const LoopbackHttpServer &server)
{
    // The server's root link; the directories take it as a base and add their own paths.
    return QString::fromLatin1(server.url(""));
}

// The base link of a port on which nothing listens any more.
QString refusingBase()
{
    // The link is built while the server exists and returned after its destructor has run.
    LoopbackHttpServer gone;
    return baseOf(gone);
}

void serveTvLists(LoopbackHttpServer &server)
{
    for (const char *name : {"streams", "channels", "blocklist", "logos"}) {
        // Each list comes from the fixture tv-<name>.json, for example tv-streams.json for
        // "streams".
        LoopbackHttpServer::Reply reply = JsonReply(DirectoryFixture(qPrintable(QStringLiteral("tv-%1.json").arg(QLatin1String(name)))));
        // The ETag is "<name>-v1", for example "streams-v1", plus a fixed Last-Modified value, so
        // the revalidation tests can check both conditional headers.
        reply.extraHeaders = QByteArray("ETag: \"") + name + "-v1\"\r\nLast-Modified: Sat, 12 Dec 2026 08:00:00 GMT\r\n";
        server.setReply(QByteArray("/") + name + ".json", reply);
    }
}

// Sets the modification time of every .json file in the folder to the given number of hours ago;
// 25 puts copies just past one day.
void ageCache(const QString &folder, int hours)
{
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.json")})) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-hours * 3600), QFileDevice::FileModificationTime));
    }
}

// Loads the lists with a client of its own; the channels, or empty when loading failed.
QList<TvChannel> loadTv(const QString &base, const QString &cache, QString *failure = nullptr)
{
    TvDirectory directory(base, cache);
    QSignalSpy loaded(&directory, &TvDirectory::loaded);
    QSignalSpy failed(&directory, &TvDirectory::failed);
    directory.load();
    // Waits for whichever comes first, loaded or failed; on timeout it only warns and returns the
    // empty list.
    if (!QTest::qWaitFor([&] { return loaded.size() + failed.size() > 0; }, WaitMs))
        qWarning("the TV lists neither loaded nor failed");
    if (failure && !failed.isEmpty())
        *failure = failed.at(0).at(0).toString();
    // The channels come from the first loaded signal's first argument; if nothing loaded, the
    // result is empty.
    return loaded.isEmpty() ? QList<TvChannel>() : *loaded.at(0).at(0).value<TvChannels>();
}

} // namespace

// The directories' clients against loopback stand-ins of their servers.
class TestDirectoryClients : public QObject
{
    Q_OBJECT

private slots:
    void searchSendsItsParametersAndTheProgramsName()
    {
        LoopbackHttpServer server;
        server.setReply(SearchPath, JsonReply(DirectoryFixture("radio-stations.json")));
        RadioDirectory directory({baseOf(server)});
        QSignalSpy finished(&directory, &RadioDirectory::searchFinished);
        RadioQuery query;
        query.name = QStringLiteral("Jazz FM");
        query.countryCode = QStringLiteral("de");
        query.bitrateMin = 96;
        directory.search(query);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WaitMs);
        // The parsed stations from the fixture's answer arrive as the signal's second argument.
        QCOMPARE(finished.at(0).at(1).value<QList<RadioStation>>().size(), 11);

        const QList<LoopbackHttpServer::Request> sent = server.requestsFor(SearchPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).method, QByteArray("GET"));
        // The fixed defaults come first, then the query's fields: the space is sent as %20, "de"
        // is upper-cased to DE, and bitrateMin is sent as 96.
        QCOMPARE(sent.at(0).target, QByteArray("/json/stations/search?order=clickcount&reverse=true&hidebroken=true"
                                               "&limit=100&offset=0&name=Jazz%20FM&countrycode=DE&bitrateMin=96"));
        QCOMPARE(sent.at(0).header("User-Agent"), QByteArray("QuilloVela/" QUILLO_VERSION));
    }

    void failingServerGivesWayToTheNextWhichIsKept_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("refuses") << "refuses";
        QTest::newRow("answers 500") << "500";
        QTest::newRow("stalls") << "stalls";
        QTest::newRow("trickles") << "trickles";
    }

    void failingServerGivesWayToTheNextWhichIsKept()
    {
        QFETCH(QString, fault);
        LoopbackHttpServer first;
        LoopbackHttpServer second;
        second.setReply(SearchPath, JsonReply(DirectoryFixture("radio-stations.json")));
        QString firstBase = baseOf(first);
        // refuses means a closed port, trickles means a whole answer sent slowly, 500 is an error
        // status, and stalls uses Silent mode, where the server never answers.
        if (fault == QLatin1String("refuses")) {
            firstBase = refusingBase();
        } else if (fault == QLatin1String("trickles")) {
            // A whole answer, sent at a few bytes a second: it would take the better part of an hour.
            LoopbackHttpServer::Reply reply = JsonReply(DirectoryFixture("radio-stations.json"));
            reply.mode = LoopbackHttpServer::Mode::Trickle;
            // The whole fixture is sent in small pieces 250 ms apart.
            reply.trickleIntervalMs = 250;
            first.setReply(SearchPath, reply);
        } else {
            LoopbackHttpServer::Reply reply = JsonReply("{\"error\":\"overloaded\"}");
            if (fault == QLatin1String("500"))
                reply.status = 500;
            else
                reply.mode = LoopbackHttpServer::Mode::Silent;
            first.setReply(SearchPath, reply);
        }

        // The failing server comes first, so each fault must make the directory move on to the
        // second.
        RadioDirectory directory({firstBase, baseOf(second)});
        QSignalSpy finished(&directory, &RadioDirectory::searchFinished);
        QSignalSpy failed(&directory, &RadioDirectory::searchFailed);
        directory.search({});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WaitMs);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(directory.keptServer(), baseOf(second));

        // The next search goes straight to the server that answered.
        const qsizetype firstAsked = first.requests().size();
        directory.search({});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, WaitMs);
        QCOMPARE(first.requests().size(), firstAsked);
        QCOMPARE(second.requestsFor(SearchPath).size(), 2);
    }

    void allServersFailingNamesTheLastError()
    {
        LoopbackHttpServer broken;
        LoopbackHttpServer::Reply reply = JsonReply("oops");
        reply.status = 503;
        broken.setReply(SearchPath, reply);
        // The refusing base is tried first and the busy one second, so the reported error is the
        // 503 of the last one tried.
        RadioDirectory directory({refusingBase(), baseOf(broken)});
        QSignalSpy failed(&directory, &RadioDirectory::searchFailed);
        directory.search({});
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
        // The message is the failing base, a readable reason and the HTTP status.
        QCOMPARE(failed.at(0).at(0).toString(), baseOf(broken) + QStringLiteral(": the server is busy (try again later) (HTTP 503)"));
        QVERIFY(directory.keptServer().isEmpty());
    }

    void malformedAnswerIsReportedNotShown()
    {
        LoopbackHttpServer server;
        // name is an object instead of a string, so parsing fails and entry numbering starts at 1.
        server.setReply(SearchPath, JsonReply(R"([{"stationuuid":"u","name":{"x":1},"url":"http:\/\/a/"}])"));
        RadioDirectory directory({baseOf(server)});
        QSignalSpy failed(&directory, &RadioDirectory::searchFailed);
        directory.search({});
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("entry 1: \"name\" is not a text"));
    }

    void answerOfAnOlderSearchIsDropped()
    {
        LoopbackHttpServer server;
        server.setReply(SearchPath, JsonReply(DirectoryFixture("radio-stations.json")));
        RadioDirectory directory({baseOf(server)});
        QSignalSpy finished(&directory, &RadioDirectory::searchFinished);
        RadioQuery older;
        older.name = QStringLiteral("jaz");
        RadioQuery newer;
        newer.name = QStringLiteral("jazz");
        directory.search(older);
        // Both searches start back to back, so the older one's answer can still be on its way.
        directory.search(newer);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WaitMs);
        // Gives a late answer to the older search time to arrive, so the count check below would
        // catch it.
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<RadioQuery>(), newer);
    }

    void searchReplacedByANewOneEndsItsTransfer()
    {
        // An answer that comes quickly enough never to count as stalled, yet would take minutes.
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply = JsonReply("[");
        reply.mode = LoopbackHttpServer::Mode::Endless;
        // Announces 8000000 bytes but sends 512 spaces at 8192 bytes per second, so the body would
        // take about 977 s (8000000 / 8192) while data keeps flowing.
        reply.announcedLength = "8000000";
        reply.loopBody = QByteArray(512, ' ');
        reply.bytesPerSecond = 8192;
        server.setReply(SearchPath, reply);
        auto directory = std::make_unique<RadioDirectory>(QStringList{baseOf(server)});
        RadioQuery older;
        older.name = QStringLiteral("jaz");
        directory->search(older);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsFor(SearchPath).size(), 1, WaitMs);

        RadioQuery newer;
        newer.name = QStringLiteral("jazz");
        directory->search(newer);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsFor(SearchPath).size(), 2, WaitMs);
        // The older search's connection is closed while the newer one's stays open.
        QVERIFY(server.waitForOpenConnections(1, WaitMs));

        // Destroying the directory must close the remaining transfer too.
        directory.reset();
        QVERIFY(server.waitForOpenConnections(0, WaitMs));
    }

    void playIsCountedWithTheStationsKey()
    {
        LoopbackHttpServer server;
        // The path is /json/url/ followed by the station's key.
        server.setReply("/json/url/96c1a2f0-1a2b-4c3d-8e9f-000000000001", JsonReply(R"({"ok":true,"message":"retrieved station url"})"));
        RadioDirectory directory({baseOf(server)});
        directory.countPlay("96c1a2f0-1a2b-4c3d-8e9f-000000000001");
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsFor("/json/url/96c1a2f0-1a2b-4c3d-8e9f-000000000001").size(), 1, WaitMs);
        QCOMPARE(server.requests().at(0).header("User-Agent"), QByteArray("QuilloVela/" QUILLO_VERSION));
    }

    void tvListsAreCachedForADayThenRevalidated()
    {
        QTemporaryDir cache;
        LoopbackHttpServer server;
        serveTvLists(server);
        // The first load fetches all four lists and parses 9 channels.
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        QCOMPARE(server.requests().size(), 4);
        QCOMPARE(server.requests().at(0).header("User-Agent"), QByteArray("QuilloVela/" QUILLO_VERSION));
        // Nothing is cached yet, so no validator is sent.
        QVERIFY(server.requests().at(0).header("If-None-Match").isEmpty());

        // Within a day the copies are used as they are.
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        // Fresh copies are served from the cache with no request at all.
        QCOMPARE(server.requests().size(), 4);

        // After a day each is asked for again, conditionally; the server confirms them.
        ageCache(cache.path(), 25);
        LoopbackHttpServer::Reply notModified;
        notModified.status = 304;
        // Every list now answers 304, so the cached copies must supply all channels.
        for (const char *path : {"/streams.json", "/channels.json", "/blocklist.json", "/logos.json"})
            server.setReply(path, notModified);
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        // Only the requests after the first four loads, in the order the lists are fetched.
        const QList<LoopbackHttpServer::Request> revalidations = server.requests().mid(4);
        QCOMPARE(revalidations.size(), 4);
        QCOMPARE(revalidations.at(0).path, QByteArray("/streams.json"));
        QCOMPARE(revalidations.at(0).header("If-None-Match"), QByteArray("\"streams-v1\""));
        QCOMPARE(revalidations.at(1).header("If-None-Match"), QByteArray("\"channels-v1\""));
        // The third list is also revalidated with the Last-Modified value it was served with.
        QCOMPARE(revalidations.at(2).header("If-Modified-Since"), QByteArray("Sat, 12 Dec 2026 08:00:00 GMT"));

        // Confirmed, they count as fresh for another day.
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        // Exactly the four revalidations so far: the 304 reset the copies' age.
        QCOMPARE(server.requests().size(), 8);
    }

    // The logos only add to the lists: a server without logos.json still gives every channel.
    void tvLogosAreJoinedWhereTheServerHasThem()
    {
        QTemporaryDir cache;
        LoopbackHttpServer server;
        serveTvLists(server);
        const QList<TvChannel> withLogos = loadTv(baseOf(server), cache.path());
        QCOMPARE(withLogos.size(), 9);
        QCOMPARE(withLogos.at(0).logo, QByteArray("https://logos.test/franceinfo.png"));

        // A separate cache folder, so the logos stored by the first load cannot fill this one in.
        QTemporaryDir otherCache;
        LoopbackHttpServer::Reply missing;
        missing.status = 404;
        server.setReply("/logos.json", missing);
        const QList<TvChannel> withoutLogos = loadTv(baseOf(server), otherCache.path());
        QCOMPARE(withoutLogos.size(), 9);
        // Every channel is still returned, each with an empty logo.
        QVERIFY(std::all_of(withoutLogos.cbegin(), withoutLogos.cend(), [](const TvChannel &channel) { return channel.logo.isEmpty(); }));
    }

    void changedTvListReplacesTheCachedOne()
    {
        QTemporaryDir cache;
        LoopbackHttpServer server;
        serveTvLists(server);
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        ageCache(cache.path(), 25);
        // The changed streams list has one entry with no channel, which becomes a channel named
        // after its title.
        server.setReply("/streams.json", JsonReply(R"([{"channel":null,"title":"Only Cam","url":"http:\/\/127.0.0.1/cam"}])"));
        const QList<TvChannel> channels = loadTv(baseOf(server), cache.path());
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels.at(0).name, QStringLiteral("Only Cam"));
    }

    void cachedTvListsServeWhenTheServerIsGone()
    {
        QTemporaryDir cache;
        auto server = std::make_unique<LoopbackHttpServer>();
        serveTvLists(*server);
        const QString base = baseOf(*server);
        QCOMPARE(loadTv(base, cache.path()).size(), 9);
        // The server is gone and the copies are three days old, yet they still serve.
        server.reset();
        ageCache(cache.path(), 72);
        QCOMPARE(loadTv(base, cache.path()).size(), 9);
    }

    void tvListsWithoutCacheOrServerFailWithTheReason()
    {
        QTemporaryDir cache;
        QString failure;
        // Nothing is cached and nothing answers, so loading fails.
        QVERIFY(loadTv(refusingBase(), cache.path(), &failure).isEmpty());
        // The failure is prefixed with the first list's file name.
        QVERIFY2(failure.startsWith(QStringLiteral("streams.json: ")), qPrintable(failure));
        // A failed load must leave no files behind in the cache.
        QVERIFY(QDir(cache.path()).isEmpty());
    }

    // A list answer that does not read whole is never kept: the copy in the cache (if any)
    // serves instead, the answer's validators are not remembered, and the next check asks
    // again and takes the server's repaired list.
    void badTvListAnswerIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<bool>("cachedBefore");
        const QByteArray streams = DirectoryFixture("tv-streams.json");
        // Half of the real streams fixture, so the answer parses as neither complete nor valid
        // JSON.
        QTest::newRow("cut short, nothing cached") << streams.first(streams.size() / 2) << true << false;
        QTest::newRow("cut short, cached before") << streams.first(streams.size() / 2) << true << true;
        QTest::newRow("not JSON, nothing cached") << QByteArray("<html>Rate limited</html>") << false << false;
        QTest::newRow("not JSON, cached before") << QByteArray("<html>Rate limited</html>") << false << true;
    }

    void badTvListAnswerIsNotKept()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, cutShort);
        QFETCH(bool, cachedBefore);
        QTemporaryDir cache;
        LoopbackHttpServer server;
        serveTvLists(server);
        if (cachedBefore) {
            QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
            ageCache(cache.path(), 25);
        }

        LoopbackHttpServer::Reply bad = JsonReply(answer);
        if (cutShort) {
            bad.mode = LoopbackHttpServer::Mode::CutShort;
            // The announced length claims the missing bytes: for a 1000-byte fixture, 500 bytes
            // are sent and 500 more are announced.
            bad.announcedExtra = DirectoryFixture("tv-streams.json").size() - answer.size();
        }
        // A new validator comes with the bad answer; it must not replace the one kept from the
        // good copy.
        bad.extraHeaders = "ETag: \"streams-v2\"\r\n";
        server.setReply("/streams.json", bad);
        QString failure;
        QCOMPARE(loadTv(baseOf(server), cache.path(), &failure).size(), cachedBefore ? 9 : 0);
        // A failure is reported only when no earlier copy could serve instead.
        QCOMPARE(failure.startsWith(QStringLiteral("streams.json: ")), !cachedBefore);
        const std::optional<TvListsCache::Entry> kept = TvListsCache(cache.path()).read(QStringLiteral("streams.json"));
        const QByteArray keptContent = kept ? kept->content : QByteArray();
        QCOMPARE(keptContent, cachedBefore ? DirectoryFixture("tv-streams.json") : QByteArray());

        // A server that says "not modified" to anything confirms only what was read whole.
        LoopbackHttpServer::Reply notModified;
        notModified.status = 304;
        server.setReply("/streams.json", notModified);
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), cachedBefore ? 9 : 0);
        const QList<LoopbackHttpServer::Request> asked = server.requestsFor("/streams.json");
        // The 304 check offers the old copy's ETag, never the rejected answer's "streams-v2"; with
        // nothing cached, no validator is sent.
        QCOMPARE(asked.constLast().header("If-None-Match"), cachedBefore ? QByteArray("\"streams-v1\"") : QByteArray());

        ageCache(cache.path(), 25);
        // After another day the server serves a valid list, which replaces whatever was there.
        server.setReply("/streams.json", JsonReply(R"([{"channel":null,"title":"Only Cam","url":"http:\/\/127.0.0.1/cam"}])"));
        const QList<TvChannel> channels = loadTv(baseOf(server), cache.path());
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels.at(0).name, QStringLiteral("Only Cam"));
    }

    // A copy that an earlier version kept although it was cut short: it is neither used nor
    // offered to the server for confirmation, so loading again (Retry) mends it.
    void brokenCachedTvListIsFetchedAgainWithoutItsValidators()
    {
        QTemporaryDir cache;
        const QByteArray streams = DirectoryFixture("tv-streams.json");
        // Stores half of the fixture under the ETag "streams-v1", as if an earlier load had kept
        // it.
        QVERIFY(TvListsCache(cache.path()).store(QStringLiteral("streams.json"), streams.first(streams.size() / 2),
                                                 "\"streams-v1\"", {}));
        LoopbackHttpServer server;
        serveTvLists(server);
        QCOMPARE(loadTv(baseOf(server), cache.path()).size(), 9);
        const QList<LoopbackHttpServer::Request> asked = server.requestsFor("/streams.json");
        QCOMPARE(asked.size(), 1);
        // One unconditional request: the broken copy's ETag is not offered.
        QVERIFY(asked.at(0).header("If-None-Match").isEmpty());
        // The full answer has replaced the half copy.
        QCOMPARE(TvListsCache(cache.path()).read(QStringLiteral("streams.json"))->content, streams);
    }

    void malformedTvListFailsWithTheReason()
    {
        QTemporaryDir cache;
        LoopbackHttpServer server;
        serveTvLists(server);
        server.setReply("/channels.json", JsonReply(R"([{"id":"a","name":"A","is_nsfw":"no"}])"));
        QString failure;
        QVERIFY(loadTv(baseOf(server), cache.path(), &failure).isEmpty());
        // A string where a number is required is reported with the file, the 1-based entry and the
        // field.
        QCOMPARE(failure, QStringLiteral("channels.json: entry 1: \"is_nsfw\" is not a number"));
    }
};

// Runs with no GUI application: these clients need only an event loop.
QTEST_GUILESS_MAIN(TestDirectoryClients)
#include "test_directory_clients.moc"
