/*
 * Checks how a TV channel's logo is picked and carried, and that a radio station's favicon comes
 * through. The choice_data and choice pair feeds rows of candidates and a stream feed to
 * ChooseTvLogo and compares the returned link. The rows build on each other: the in-use flag, then
 * a matching feed, then the channel's own logo, then a format the player shows, then the shape
 * closest to square. Further slots run ReadTvChannels with a logos file to see each stream get its
 * channel's logo, and run ReadRadioStations to see favicons carried.
 */
#include "RadioStation.h"
#include "TvChannel.h"
#include "TvLogos.h"

#include <QTest>

namespace {

// Defaults to no feed, not in use, 100 by 100 and PNG, so each row spells out only the fields its
// case depends on.
TvLogoCandidate logo(const char *link, bool inUse = false, const char *feed = "", int width = 100, int height = 100,
                     const char *format = "PNG")
{
    // The braces fill the candidate in the order feed, in-use flag, width, height, format, link.
    return {feed, inUse, width, height, format, link};
}

} // namespace

// QTest columns need a registered metatype to carry a list of candidates.
Q_DECLARE_METATYPE(QList<TvLogoCandidate>)

class TestDirectoryLogos : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void streamsTakeTheirChannelsLogo();
    void logosFileOfTheWrongShapeIsNamed();
    void radioFavicon();
};

void TestDirectoryLogos::choice_data()
{
    QTest::addColumn<QList<TvLogoCandidate>>("candidates");
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QByteArray>("chosen");

    // An empty list gives an empty link, whatever the feed.
    QTest::newRow("none") << QList<TvLogoCandidate>{} << QByteArray() << QByteArray();
    // b wins although it is AVIF, three times wider than tall, and c matches the stream's HD feed,
    // so being in use outranks all the later tests.
    QTest::newRow("the one in use first")
        << QList{logo("http://l.test/a.png"), logo("http://l.test/b.png", true, "", 300, 100, "AVIF"),
                 logo("http://l.test/c.png", false, "HD")}
        << QByteArray("HD") << QByteArray("http://l.test/b.png");
    // Nothing is in use, so the HD logo wins despite being four times wider than tall.
    QTest::newRow("then the stream's own feed")
        << QList{logo("http://l.test/any.png"), logo("http://l.test/hd.png", false, "HD", 400, 100)}
        << QByteArray("HD") << QByteArray("http://l.test/hd.png");
    // A stream without a feed prefers the feedless logo, even at 300 by 100, over an SD-only one.
    QTest::newRow("another feed's logo is not preferred")
        << QList{logo("http://l.test/sd.png", false, "SD"), logo("http://l.test/all.png", false, "", 300, 100)}
        << QByteArray() << QByteArray("http://l.test/all.png");
    QTest::newRow("the channel's own logo before another feed's")
        << QList{logo("http://l.test/sd.png", false, "SD"), logo("http://l.test/all.png", false, "", 300, 100)}
        << QByteArray("HD") << QByteArray("http://l.test/all.png");
    // Being in use does not lift another feed's logo above the channel's own, even when the own
    // one is AVIF.
    QTest::newRow("another feed's logo in use after the channel's own")
        << QList{logo("http://l.test/sd.png", true, "SD"), logo("http://l.test/all.png", false, "", 300, 100, "AVIF")}
        << QByteArray("HD") << QByteArray("http://l.test/all.png");
    // The only other candidate is a web page and is dropped, so the SD logo is taken as the last
    // resort.
    QTest::newRow("another feed's logo when there is no other")
        << QList{logo("http://l.test/sd.png", false, "SD"), logo("http://l.test/page.html", true)}
        << QByteArray("HD") << QByteArray("http://l.test/sd.png");
    // The SVG wins although the square AVIF would win on shape, so format is judged before shape.
    QTest::newRow("then a format the player shows")
        << QList{logo("http://l.test/a.avif", false, "", 100, 100, "AVIF"), logo("http://l.test/b.svg", false, "", 400, 100, "SVG")}
        << QByteArray() << QByteArray("http://l.test/b.svg");
    QTest::newRow("ico is a format the player shows")
        << QList{logo("http://l.test/a.avif", false, "", 100, 100, "AVIF"), logo("http://l.test/b.ico", false, "", 400, 100, "ICO")}
        << QByteArray() << QByteArray("http://l.test/b.ico");
    // The format is matched without regard to case, and an empty format counts as one the player
    // does not show.
    QTest::newRow("bmp is a format the player shows")
        << QList{logo("http://l.test/a", false, "", 100, 100, ""), logo("http://l.test/b.bmp", false, "", 400, 100, "bmp")}
        << QByteArray() << QByteArray("http://l.test/b.bmp");
    // Width over height gives 10, 1/3 and 1.28; the last is nearest 1, so near.png wins.
    QTest::newRow("then the closest to square")
        << QList{logo("http://l.test/wide.png", false, "", 1000, 100), logo("http://l.test/tall.png", false, "", 100, 300),
                 logo("http://l.test/near.png", false, "", 512, 400)}
        << QByteArray() << QByteArray("http://l.test/near.png");
    // A size of 0 by 0 ranks below any known size, even 9 to 1.
    QTest::newRow("unknown size after a known one")
        << QList{logo("http://l.test/unknown.png", false, "", 0, 0), logo("http://l.test/wide.png", false, "", 900, 100)}
        << QByteArray() << QByteArray("http://l.test/wide.png");
    QTest::newRow("a web page is skipped even in use")
        << QList{logo("https://l.test/channel/page.html", true), logo("https://l.test/logo.png")}
        << QByteArray() << QByteArray("https://l.test/logo.png");
    // A bare site root is skipped, while a path with no extension is kept.
    QTest::newRow("a site's front page is skipped")
        << QList{logo("https://l.test/", true), logo("https://l.test/logo")}
        << QByteArray() << QByteArray("https://l.test/logo");
    // Only http and https links are eligible; with none left the result is empty.
    QTest::newRow("not an http link")
        << QList{logo("ftp://l.test/a.png", true), logo("data:image/png;base64,AAAA", true)}
        << QByteArray() << QByteArray();
}

void TestDirectoryLogos::choice()
{
    QFETCH(QList<TvLogoCandidate>, candidates);
    QFETCH(QByteArray, feed);
    QFETCH(QByteArray, chosen);
    QCOMPARE(ChooseTvLogo(candidates, feed), chosen);
}

void TestDirectoryLogos::streamsTakeTheirChannelsLogo()
{
    const QByteArray streams = R"([
        {"channel": "One.uk", "feed": "HD", "title": "One HD", "url": "http://s.test/one-hd.m3u8"},
        {"channel": "One.uk", "feed": null, "title": "One", "url": "http://s.test/one.m3u8"},
        {"channel": "Two.uk", "feed": null, "title": "Two", "url": "http://s.test/two.m3u8"},
        {"channel": null, "feed": null, "title": "Loose", "url": "http://s.test/loose.m3u8"}])";
    const QByteArray channels = R"([
        {"id": "One.uk", "name": "One", "country": "UK", "categories": []},
        {"id": "Two.uk", "name": "Two", "country": "UK", "categories": []}])";
    const QByteArray logos = R"([
        {"channel": "One.uk", "feed": null, "in_use": false, "tags": [], "width": 512, "height": 512, "format": "PNG", "url": "http://l.test/one.png"},
        {"channel": "One.uk", "feed": "HD", "in_use": false, "tags": ["horizontal"], "width": 900, "height": 300, "format": "SVG", "url": "http://l.test/one-hd.svg"},
        {"channel": "Ghost.uk", "feed": null, "in_use": true, "tags": [], "width": 1, "height": 1, "format": null, "url": "http://l.test/ghost.png"}])";

    // The arguments are streams, channels, an empty blocklist and the logos.
    const TvChannelsRead read = ReadTvChannels(streams, channels, "[]", logos);

    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.channels.size(), 4);
    // The HD stream takes the HD feed's SVG, and the feedless stream takes the feedless PNG.
    QCOMPARE(read.channels[0].logo, QByteArray("http://l.test/one-hd.svg"));
    QCOMPARE(read.channels[1].logo, QByteArray("http://l.test/one.png"));
    // Two.uk has no logos and the loose stream has no channel, so both stay empty; the Ghost.uk
    // logo attaches to nothing.
    QCOMPARE(read.channels[2].logo, QByteArray());
    QCOMPARE(read.channels[3].logo, QByteArray());
}

void TestDirectoryLogos::logosFileOfTheWrongShapeIsNamed()
{
    // A logos file that is an object rather than a list is refused, with its file name leading the
    // error.
    const TvChannelsRead read = ReadTvChannels("[]", "[]", "[]", R"({"channel": "One.uk"})");
    QVERIFY(read.error.startsWith("logos.json: "));
}

void TestDirectoryLogos::radioFavicon()
{
    const RadioStationsRead read = ReadRadioStations(R"([
        {"stationuuid": "u1", "name": "With", "url": "http://r.test/a", "favicon": "https://r.test/icon.png"},
        {"stationuuid": "u2", "name": "Without", "url": "http://r.test/b", "favicon": ""}])");
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.stations.size(), 2);
    QCOMPARE(read.stations[0].favicon, QByteArray("https://r.test/icon.png"));
    // An empty favicon stays empty rather than being filled in.
    QCOMPARE(read.stations[1].favicon, QByteArray());
}

QTEST_GUILESS_MAIN(TestDirectoryLogos)
#include "test_directory_logos.moc"
