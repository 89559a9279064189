#include "CatalogueFiles.h"
#include "CatalogueUpdate.h"
#include "LinkCodec.h"
#include "LoopbackHttpServer.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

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
    TempDataDir *dir = nullptr;
    LoopbackHttpServer *server = nullptr;
    RecordingDialogs dialogs;
    PlayerTestSetup engines;
    TForm1 *player = nullptr;

    void start()
    {
        player = new TForm1(engines.make(dir->path(), dialogs));
        player->show();
        QVERIFY(QTest::qWaitForWindowExposed(player));
    }

    // The check is over once the version file has been asked for and http1 has reported.
    void waitForTheVersionCheck(int requests)
    {
        QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), requests, PatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!player->catalogueUpdate().http1->isBusy(), PatienceMs);
    }

private slots:
    void initTestCase()
    {
        server = new LoopbackHttpServer;
        qputenv("http_proxy", server->proxyUrl());
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

    void cleanupTestCase() { delete server; }

    void init()
    {
        dir = new TempDataDir;
        for (const CategoryFiles &files : CatalogueFileNames) {
            dir->write(files.names, "old station\r\n");
            dir->write(files.links, "old-link\r\n");
        }
        dir->write("quillomain.ver", "v1\r\n");
        dialogs.shown.clear();
        dialogs.answerYes = true;
    }

    void cleanup()
    {
        delete player;
        player = nullptr;
        delete dir;
    }

    void newCatalogueIsInstalledAndLoadedAtTheNextStart()
    {
        dir->write(settingsFileName(), "[OPCJE]\r\nUpdateServer=http://catalogue.example\r\n");
        server->setReply("/data/quillomain.ver", served("v2\r\n"));
        for (const CategoryFiles &files : {CatalogueFileNames[TvCategory], CatalogueFileNames[RadioCategory],
                                           CatalogueFileNames[CamsCategory]}) {
            server->setReply("/data/" + QByteArray(files.names), served(catalogueText(files.names)));
            server->setReply("/data/" + QByteArray(files.links), served(catalogueText(files.links)));
        }
        const int requestsBefore = int(server->requests().size());

        start();
        QSignalSpy closed(player, &TForm1::closed);
        QVERIFY(closed.wait(PatienceMs));

        QCOMPARE(server->requests().at(requestsBefore).host, QByteArray("catalogue.example"));
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("NEW STATIONS LIST FOUND"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("You use version v1 on your computer.\rYou may download new station list - "
                                "version v2 from catalogue.example.\rDo You want to download it now?"));
        QCOMPARE(dialogs.shown[1].kind, RecordingDialogs::Shown::Information);
        QCOMPARE(dir->read("quillomain.ver"), QByteArray("v2\r\n"));
        QCOMPARE(dir->read("sys2.dat"), catalogueText("sys2.dat").replace("\n", "\r\n"));
        QCOMPARE(dir->read("fav.dat"), QByteArray("old station\r\n"));

        delete player;
        player = nullptr;
        dialogs.shown.clear();
        start();
        QTRY_VERIFY(player->isFirstActivationDone());
        waitForTheVersionCheck(requestsBefore + 8);
        QVERIFY2(dialogs.shown.isEmpty(), "the recorded version equals the server's");
        QCOMPARE(player->playlist().stations(RadioCategory).name(0), QByteArray("radio.dat station number 0"));
        QVERIFY(!dir->exists("quillomain.cmp"));
    }

    // A network that answers every request with its login page: nothing is asked, nothing
    // changes, and the status line, once the window has loaded, says why.
    void loginPageOfANetworkIsNoCatalogue()
    {
        dir->write(settingsFileName(), "[OPCJE]\r\nUpdateServer=catalogue.example\r\n");
        LoopbackHttpServer::Reply moved;
        moved.status = 302;
        moved.location = "http://portal.example/login";
        for (const QByteArray name : {"quillomain.ver", "tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat"})
            server->setReply("/data/" + name, moved);
        server->setReply("/login", served("<!DOCTYPE html>\n<html><body>Welcome on board</body></html>\n"));
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
        const QByteArray versionBefore = dir->read("quillomain.ver");
        const int requestsBefore = int(server->requests().size());

        start();
        QTRY_VERIFY(player->isFirstActivationDone());
        waitForTheVersionCheck(requestsBefore + 2);
        QTRY_COMPARE(player->statusText(), QStringLiteral("  Status: Update failed: the server did not send a station list."));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(dir->read("quillomain.ver"), versionBefore);
        QCOMPARE(player->playlist().stations(RadioCategory).name(0), QByteArray("old station"));
    }

    void withoutAServerNothingIsAsked()
    {
        const int requestsBefore = int(server->requests().size());
        start();
        QTRY_VERIFY(player->isFirstActivationDone());
        QTest::qWait(200);
        QCOMPARE(server->requests().size(), requestsBefore);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestUpdateAtStart)
#include "test_update_at_start.moc"
