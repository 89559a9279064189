#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"

#include <QDir>
#include <QTest>
#include <QUrl>

// The player's guides as a list from the network brings them: what the list names goes through
// the session's one reading of lists, and a guide of this computer is never among it.
class TestPlayerGuide : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    QByteArray learned() const
    {
        QFile file(QDir(fixture->player()->cacheFolder()).filePath(QStringLiteral("guides/learned")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"}});
        fixture->start();
    }

    void cleanup() { fixture.reset(); }

    void networkListNamesNoGuideOfThisComputer()
    {
        LoopbackHttpServer server;
        // The list's web server is reached through the loopback server as the proxy.
        qputenv("http_proxy", server.proxyUrl());
        qunsetenv("no_proxy");
        fixture->dir.write(QStringLiteral("local.xml"), "<?xml version=\"1.0\"?><tv/>");
        const QByteArray local = QUrl::fromLocalFile(fixture->dir.filePath(QStringLiteral("local.xml"))).toEncoded();
        LoopbackHttpServer::Reply list;
        list.contentType = "audio/x-mpegurl";
        list.body = "#EXTM3U url-tvg=\"" + local + ",http://guides.example/tv.xml.gz\" x-tvg-url=\"/etc/passwd\"\n"
                    "#EXTINF:-1 tvg-id=\"shift.tv\",Shift\nhttp://127.0.0.1:8000/shift\n";
        server.setReply("/tv.m3u", list);
        fixture->player()->openFromOutside("http://lists.example/tv.m3u", {});
        QTRY_COMPARE(fixture->player()->currentLink(), QByteArray("http://127.0.0.1:8000/shift"));
        QTRY_VERIFY(learned().contains("http://guides.example/tv.xml.gz"));
        QVERIFY(!learned().contains(local));
        QVERIFY(!learned().contains("/etc/passwd"));
    }
};

QTEST_MAIN(TestPlayerGuide)
#include "test_player_guide.moc"
