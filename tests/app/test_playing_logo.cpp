#include "CurlSetup.h"
#include "LogoImages.h"
#include "LoopbackHttpServer.h"
#include "PlaybackSession.h"
#include "PlayerFixture.h"
#include "VideoView.h"

#include <QDir>
#include <QImage>
#include <QTest>

// The playing station's logo in the player window's picture and for the desktop's media
// controls, fetched once and kept in the user's cache (the fixture's own).
class TestPlayingLogo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CurlSetup::initialiseLibrary(); }

    void foundStationShowsItsLogoWhilePlaying()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply logo;
        logo.body = LogoImages::png(120, 60, Qt::red);
        server.setReply("/logo.png", logo);
        PlayerFixture fixture;
        TForm1 *player = fixture.start();
        PlaybackSession &session = player->session();

        player->playFoundStation({"Logo FM", "http://127.0.0.1:9/stream", {}, server.url("/logo.png")});

        QTRY_VERIFY_WITH_TIMEOUT(!session.nowPlaying().artFile.isEmpty(), 20000);
        const QString art = session.nowPlaying().artFile;
        QVERIFY2(art.startsWith(QDir(fixture.cacheHome.path()).filePath(QStringLiteral("quillo-vela/logos/"))), qPrintable(art));
        QCOMPARE(QImage(art, "PNG").size(), QSize(120, 60));
        auto *picture = player->findChild<VideoView *>(QStringLiteral("WMP"));
        QVERIFY(picture && picture->isVisible());
        const QImage shown = picture->grab().toImage();
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));

        session.stop();
        QVERIFY(session.nowPlaying().artFile.isEmpty());
        QVERIFY(QColor(picture->grab().toImage().pixel(shown.width() / 2, shown.height() / 2)) != QColor(Qt::red));
        QCOMPARE(server.requests().size(), 1);
    }

    // An opened M3U names the logo of its entry; a favourite made while it plays keeps it.
    void openedPlaylistEntryBringsItsLogo()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply logo;
        logo.body = LogoImages::png(64, 64, Qt::blue);
        server.setReply("/entry.png", logo);
        PlayerFixture fixture;
        const QByteArray logoLink = server.url("/entry.png");
        fixture.dir.write(QStringLiteral("opened.m3u"),
                          "#EXTM3U\n#EXTINF:-1 tvg-logo=\"" + logoLink + "\",Entry FM\nhttp://127.0.0.1:9/entry\n");
        TForm1 *player = fixture.start();
        PlaybackSession &session = player->session();

        session.openFromOutside(QFile::encodeName(fixture.dir.filePath(QStringLiteral("opened.m3u"))), {});

        QTRY_VERIFY_WITH_TIMEOUT(!session.nowPlaying().artFile.isEmpty(), 20000);
        QCOMPARE(QImage(session.nowPlaying().artFile, "PNG").size(), QSize(64, 64));
        player->butAddtoFavClick();
        QCOMPARE(player->library().favourites().find("http://127.0.0.1:9/entry").value_or(Station()).logo, logoLink);
    }
};

QTEST_MAIN(TestPlayingLogo)
#include "test_playing_logo.moc"
