#include "CurlSetup.h"
#include "LogoImages.h"
#include "LoopbackHttpServer.h"
#include "PlaybackSession.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "VideoView.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// Some pixel is the blue of the logo; a selected row's logo is drawn a little tinted.
bool holdsLogoBlue(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour(image.pixel(x, y));
            if (colour.red() < 48 && colour.green() < 48 && colour.blue() > 160)
                return true;
        }
    }
    return false;
}

} // namespace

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

        player->application().playFoundStation({"Logo FM", "http://127.0.0.1:9/stream", {}, server.url("/logo.png")});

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
        QCOMPARE(player->application().library().favourites().find("http://127.0.0.1:9/entry").value_or(Station()).logo, logoLink);
    }

    // A catalogue entry has no logo of its own: once its link was found in the directory with
    // one, the entry shows it while it plays and in its list, at the next start as well.
    void catalogueStationShowsTheLogoLearnedForItsLink()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply logo;
        logo.body = LogoImages::png(64, 48, Qt::blue);
        server.setReply("/found.png", logo);
        PlayerFixture fixture;
        const QByteArray link("http://127.0.0.1:9/catalogue");
        fixture.dir.writeCategory(RadioCategory, {{"Catalogue Radio", link}});
        TForm1 *player = fixture.start();
        player->application().playFoundStation({"Found FM", link, {}, server.url("/found.png")});
        QTRY_VERIFY_WITH_TIMEOUT(!player->session().nowPlaying().artFile.isEmpty(), 20000);
        player->session().stop();

        player = fixture.restart();
        player->playlist().namesList(RadioCategory).setSelectedRow(0);
        player->playlist().SelectStation(RadioCategory);
        player->butPlayClick();
        QCOMPARE(player->session().current().name, QByteArray("Catalogue Radio"));
        QTRY_VERIFY_WITH_TIMEOUT(!player->session().nowPlaying().artFile.isEmpty(), 20000);
        QCOMPARE(QImage(player->session().nowPlaying().artFile, "PNG").size(), QSize(64, 48));

        TfrmPlaylist &playlist = player->playlist();
        playlist.show();
        playlist.setActivePage(RadioCategory);
        QVERIFY(QTest::qWaitForWindowExposed(&playlist));
        StationListView &radio = playlist.namesList(RadioCategory);
        QTRY_VERIFY_WITH_TIMEOUT(holdsLogoBlue(radio.grab().toImage()), 20000);
    }
};

QTEST_MAIN(TestPlayingLogo)
#include "test_playing_logo.moc"
