/*
 * Tests the catalogue update the player runs at start, against a loopback HTTP server that is set
 * as the process-wide http_proxy, so a request to any host reaches it and is recorded with that
 * host. Each test gets a fresh PlayerFixture whose data directory holds a one-row catalogue and
 * version file "v1", with dialogs recorded and answered yes. The server outlives the tests
 * (initTestCase to cleanupTestCase) and keeps every request, so each test counts new requests from
 * a baseline taken before start().
 */
#include "CatalogueFiles.h"
#include "CatalogueUpdate.h"
#include "LinkCodec.h"
#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// Upper bound for every wait on the network or on windows here.
constexpr int PatienceMs = 20000;

// A catalogue file of 60 lines, well over the 1000 bytes an update accepts: station names,
// or their stored links for a links file.
QByteArray catalogueText(const QByteArray &stem)
{
    QByteArray text;
    for (int i = 0; i < 60; ++i) {
        const QByteArray number = QByteArray::number(i);
        text += (stem.startsWith("sys") ? EncodeLinkForStorage("http://127.0.0.1/" + stem + '/' + number)
                                        : stem + " station number " + number)
            + "\n";
    }
    return text;
}

// Only the body is set; status and the other fields keep their defaults.
LoopbackHttpServer::Reply served(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    return reply;
}

} // namespace

// The player window asks the catalogue server named in its settings at start; the server
// is reached through the loopback server acting as the HTTP proxy.
class TestUpdateAtStart : public QObject
{
    Q_OBJECT

private:
    // Created in init() and reset in cleanup(), so no player state crosses tests.
    std::unique_ptr<PlayerFixture> fixture;
    // Shared by all tests and deleted in cleanupTestCase().
    LoopbackHttpServer *server = nullptr;

    // The update check starts with the window, so this is what triggers it.
    void start()
    {
        fixture->open()->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->player()));
    }

    // The check is over once the version file has been asked for and http1 has reported.
    void waitForTheVersionCheck(int requests)
    {
        // The request count must reach exactly `requests` before http1 is checked, so a check that
        // has not started yet is not mistaken for one that has finished.
        QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), requests, PatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture->player()->application().catalogueUpdate().http1->isBusy(), PatienceMs);
    }

private slots:
    void initTestCase()
    {
        // The proxy variables are set before any fixture opens a player; both spellings of
        // no_proxy are cleared so no host bypasses the loopback server.
        server = new LoopbackHttpServer;
        qputenv("http_proxy", server->proxyUrl());
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

    void cleanupTestCase() { delete server; }

    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        // One row per category and plain links, so anything else found later came from the update.
        fixture->dir.writeCatalogue([](Category) { return StationRows{{"old station", "old-link"}}; },
                                    TempDataDir::Links::Plain);
        fixture->dir.write("quillomain.ver", "v1\r\n");
        // Accepts the download offer in newCatalogueIsInstalledAndLoadedAtTheNextStart.
        fixture->dialogs.answerYes = true;
    }

    void cleanup() { fixture.reset(); }

    void newCatalogueIsInstalledAndLoadedAtTheNextStart()
    {
        fixture->writeSettings("UpdateServer=http://catalogue.example\r\n");
        server->setReply("/data/quillomain.ver", served("v2\r\n"));
        // Three categories with a names file and a links file each: six catalogue replies beside
        // the version file.
        for (const CategoryFiles &files : {CatalogueFileNames[TvCategory], CatalogueFileNames[RadioCategory],
                                           CatalogueFileNames[CamsCategory]}) {
            server->setReply("/data/" + QByteArray(files.names), served(catalogueText(files.names)));
            server->setReply("/data/" + QByteArray(files.links), served(catalogueText(files.links)));
        }
        const int requestsBefore = int(server->requests().size());

        start();
        QSignalSpy closed(fixture->player(), &TForm1::closed);
        // With the offer accepted, the player installs the list and closes; the closed signal
        // marks the end of the install.
        QVERIFY(closed.wait(PatienceMs));

        // The first new request went to the host named in the settings, through the proxy.
        QCOMPARE(server->requests().at(requestsBefore).host, QByteArray("catalogue.example"));
        // The download offer and the information box after the install.
        QCOMPARE(fixture->dialogs.shown.size(), 2);
        QCOMPARE(fixture->dialogs.shown[0].caption, QStringLiteral("NEW STATIONS LIST FOUND"));
        QCOMPARE(fixture->dialogs.shown[0].text,
                 QStringLiteral("You use version v1 on your computer.\rYou may download new station list - "
                                "version v2 from catalogue.example.\rDo You want to download it now?"));
        QCOMPARE(fixture->dialogs.shown[1].kind, RecordingDialogs::Shown::Information);
        QCOMPARE(fixture->dir.read("quillomain.ver"), QByteArray("v2\r\n"));
        QCOMPARE(fixture->dir.read("sys2.dat"), catalogueText("sys2.dat").replace("\n", "\r\n"));
        // The favourites file is not among the served files and keeps its old row.
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray("old station\r\n"));

        // The second start must find the files the first one wrote; clearing the recorded dialogs
        // makes the later isEmpty check about the second start alone.
        fixture->drop();
        fixture->dialogs.shown.clear();
        start();
        QTRY_VERIFY(fixture->player()->isFirstActivationDone());
        // 8 = 7 from the first start (version plus six files) + 1 version request now.
        waitForTheVersionCheck(requestsBefore + 8);
        QVERIFY2(fixture->dialogs.shown.isEmpty(), "the recorded version equals the server's");
        QCOMPARE(fixture->player()->playlist().stations(RadioCategory).name(0), QByteArray("radio.dat station number 0"));
        QVERIFY(!fixture->dir.exists("quillomain.cmp"));
    }

    // A network that answers every request with its login page: nothing is asked, nothing
    // changes, and the status line, once the window has loaded, says why.
    void loginPageOfANetworkIsNoCatalogue()
    {
        // The server is given without a scheme here.
        fixture->writeSettings("UpdateServer=catalogue.example\r\n");
        LoopbackHttpServer::Reply moved;
        // Every file answers with a redirect to a login page, as a captive portal does.
        moved.status = 302;
        moved.location = "http://portal.example/login";
        for (const QByteArray name : {"quillomain.ver", "tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat"})
            server->setReply("/data/" + name, moved);
        server->setReply("/login", served("<!DOCTYPE html>\n<html><body>Welcome on board</body></html>\n"));
        const QStringList filesBefore = QDir(fixture->dir.path()).entryList(QDir::Files);
        const QByteArray versionBefore = fixture->dir.read("quillomain.ver");
        const int requestsBefore = int(server->requests().size());

        start();
        QTRY_VERIFY(fixture->player()->isFirstActivationDone());
        // 2 = the redirected version request plus the fetch of the login page it points to.
        waitForTheVersionCheck(requestsBefore + 2);
        QTRY_COMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Update failed: the server did not send a station list."));
        QVERIFY(fixture->dialogs.shown.isEmpty());
        // The file list and the version are compared with the snapshots taken before start.
        QCOMPARE(QDir(fixture->dir.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(fixture->dir.read("quillomain.ver"), versionBefore);
        QCOMPARE(fixture->player()->playlist().stations(RadioCategory).name(0), QByteArray("old station"));
    }

    // No UpdateServer is written, so the player must ask nobody.
    void withoutAServerNothingIsAsked()
    {
        const int requestsBefore = int(server->requests().size());
        start();
        QTRY_VERIFY(fixture->player()->isFirstActivationDone());
        // A fixed wait: there is no event to wait for when nothing should happen.
        QTest::qWait(200);
        QCOMPARE(server->requests().size(), requestsBefore);
        QVERIFY(fixture->dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestUpdateAtStart)
#include "test_update_at_start.moc"
