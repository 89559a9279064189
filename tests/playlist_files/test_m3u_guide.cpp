/*
 * Checks what ReadM3u takes from the header's guide links and from each entry's tvg-id and
 * tvg-shift attributes. Header links are kept only if they are network links, and that rule is the
 * same whether the list's place is a web address or a local file. The last test writes a station's
 * shift with M3uText and reads it back.
 */
#include "M3uGuideAttributes.h"
#include "M3uPlaylist.h"
#include "PlaylistFile.h"

#include <QTest>

// What an IPTV list says of the TV guide: the header's guide links, each entry's channel and
// the hours its guide is moved by.
class TestM3uGuide : public QObject
{
    Q_OBJECT

private slots:
    void readsGuideAttributes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("guideLinks");
        QTest::addColumn<QByteArray>("guideId");
        QTest::addColumn<double>("shift");

        const QByteArray entry("\nhttp://127.0.0.1/tv\n");
        QTest::newRow("url-tvg") << "#EXTM3U url-tvg=\"http://127.0.0.1/g.xml.gz\"\n#EXTINF:-1 tvg-id=\"One.uk\",One" + entry
                                 << QList<QByteArray>{"http://127.0.0.1/g.xml.gz"} << QByteArray("One.uk") << 0.0;
        // The comma-separated list is split, blanks around items are trimmed, and the repeated
        // first link is kept only once.
        QTest::newRow("x-tvg-url list, blanks, twice the same")
            << "#EXTM3U x-tvg-url=\"http://127.0.0.1/a.xml, http://127.0.0.1/b.xml,http://127.0.0.1/a.xml\"\n"
               "#EXTINF:-1,One" + entry
            << QList<QByteArray>{"http://127.0.0.1/a.xml", "http://127.0.0.1/b.xml"} << QByteArray() << 0.0;
        // Links from both header attributes are joined, url-tvg's first. Header attribute names
        // match in any case.
        QTest::newRow("both header attributes, other case")
            << "#EXTM3U URL-TVG=\"http://127.0.0.1/a.xml\" x-tvg-url=\"http://127.0.0.1/b.xml\"\n#EXTINF:-1,One" + entry
            << QList<QByteArray>{"http://127.0.0.1/a.xml", "http://127.0.0.1/b.xml"} << QByteArray() << 0.0;
        QTest::newRow("negative fractional shift")
            << "#EXTM3U\n#EXTINF:-1 tvg-id=\"One.uk\" tvg-shift=\"-1.5\",One" + entry << QList<QByteArray>{}
            << QByteArray("One.uk") << -1.5;
        // An unquoted shift ends at the blank before tvg-id, which is then read normally.
        QTest::newRow("unquoted shift") << "#EXTINF:-1 tvg-shift=2 tvg-id=x,One" + entry << QList<QByteArray>{}
                                        << QByteArray("x") << 2.0;
        // An unreadable shift, like the 48-hour one in the next row, leaves the shift at 0.
        QTest::newRow("unreadable shift") << "#EXTINF:-1 tvg-shift=\"soon\",One" + entry << QList<QByteArray>{}
                                          << QByteArray() << 0.0;
        QTest::newRow("shift beyond a day") << "#EXTINF:-1 tvg-shift=\"48\",One" + entry << QList<QByteArray>{}
                                            << QByteArray() << 0.0;
        QTest::newRow("attribute inside a value is not one")
            << "#EXTINF:-1 group-title=\"a tvg-id=b\",One" + entry << QList<QByteArray>{} << QByteArray() << 0.0;
        // Text after the name's comma is part of the name, so no channel id is taken from it.
        QTest::newRow("attribute in the name is not one")
            << "#EXTINF:-1,One tvg-id=\"b\"" + entry << QList<QByteArray>{} << QByteArray() << 0.0;
        // The attribute name must match whole: "xtvg-id" is not taken as tvg-id.
        QTest::newRow("longer name ending alike is not it")
            << "#EXTINF:-1 xtvg-id=\"b\",One" + entry << QList<QByteArray>{} << QByteArray() << 0.0;
    }
    void readsGuideAttributes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, guideLinks);
        QFETCH(QByteArray, guideId);
        QFETCH(double, shift);
        const PlaylistContent content = ReadM3u(text);
        QCOMPARE(content.guideLinks, guideLinks);
        QCOMPARE(content.stations.size(), 1);
        QCOMPARE(content.stations[0].guideId, guideId);
        QCOMPARE(content.stations[0].guideShiftHours, shift);
    }

    // A list names guides on the network only, whoever's list it is: a file link, a path, a
    // name beside the list or another scheme is not taken. The rule of every link a list may
    // name to be fetched holds: a loopback host is a host like any other.
    void guideLinksAreNetworkLinks_data()
    {
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<QList<QByteArray>>("taken");
        QTest::newRow("file link") << QByteArray("file:///etc/passwd") << QList<QByteArray>{};
        QTest::newRow("file link with a host") << QByteArray("file://localhost/etc/passwd") << QList<QByteArray>{};
        QTest::newRow("path") << QByteArray("/home/listener/guide.xml") << QList<QByteArray>{};
        QTest::newRow("name beside the list") << QByteArray("guide.xml.gz") << QList<QByteArray>{};
        QTest::newRow("host and port without a scheme") << QByteArray("127.0.0.1:631/guide.xml") << QList<QByteArray>{};
        QTest::newRow("another scheme") << QByteArray("ftp://127.0.0.1:21/guide.xml") << QList<QByteArray>{};
        QTest::newRow("a stream's scheme") << QByteArray("rtsp://127.0.0.1/guide.xml") << QList<QByteArray>{};
        QTest::newRow("no host") << QByteArray("http:///guide.xml") << QList<QByteArray>{};
        // The link is 17 bytes of scheme and host plus MaxM3uGuideLinkBytes letters, so it is over
        // the limit.
        QTest::newRow("too long") << "http://127.0.0.1/" + QByteArray(MaxM3uGuideLinkBytes, 'g') << QList<QByteArray>{};
        // Links are judged one by one: the file link in the middle is dropped, and its neighbours
        // are kept as written, upper-case scheme included.
        QTest::newRow("between network links")
            << QByteArray("http://127.0.0.1/a.xml,file:///etc/passwd,HTTPS://127.0.0.1:8443/b.xml.gz")
            << QList<QByteArray>{"http://127.0.0.1/a.xml", "HTTPS://127.0.0.1:8443/b.xml.gz"};
        QTest::newRow("loopback port") << QByteArray("http://127.0.0.1:631/") << QList<QByteArray>{"http://127.0.0.1:631/"};
    }

    void guideLinksAreNetworkLinks()
    {
        QFETCH(QByteArray, named);
        QFETCH(QList<QByteArray>, taken);
        const QByteArray text = "#EXTM3U url-tvg=\"" + named + "\"\n#EXTINF:-1,One\nhttp://127.0.0.1/tv\n";
        QCOMPARE(ReadM3u(text).guideLinks, taken);
        // The same result must come from ReadPlaylistText whether the list itself sits on a web
        // server or on this computer.
        for (const QUrl &place : {QUrl("http://127.0.0.1/lists/tv.m3u"), QUrl::fromLocalFile("/home/listener/tv.m3u")})
            QCOMPARE(ReadPlaylistText(text, PlaylistFileFormat::M3u, place).guideLinks, taken);
    }

    void eachEntryKeepsItsOwnChannel()
    {
        const PlaylistContent content = ReadM3u("#EXTINF:-1 tvg-id=\"a\" tvg-shift=\"1\",A\nhttp://127.0.0.1/a\n"
                                                "#EXTINF:-1,B\nhttp://127.0.0.1/b\n");
        QCOMPARE(content.stations.size(), 2);
        // The second entry gets neither the first's tvg-id nor its shift of 1.
        QCOMPARE(content.stations[1].guideId, QByteArray());
        QCOMPARE(content.stations[1].guideShiftHours, 0.0);
    }

    // What a list says of a shift is written only when its reader takes it back: a shift
    // beyond a day, which the reader takes as none, is written as none.
    void writtenShiftReadsBackAsTaken_data()
    {
        QTest::addColumn<double>("shift");
        QTest::addColumn<double>("readBack");
        // A shift of exactly 24 hours either way is kept, so the bound includes 24; 24.5 and -48
        // read back as 0.
        QTest::newRow("a day ahead") << 24.0 << 24.0;
        QTest::newRow("a day back") << -24.0 << -24.0;
        QTest::newRow("fractional") << -2.5 << -2.5;
        QTest::newRow("just beyond a day") << 24.5 << 0.0;
        QTest::newRow("two days back") << -48.0 << 0.0;
    }

    void writtenShiftReadsBackAsTaken()
    {
        QFETCH(double, shift);
        QFETCH(double, readBack);
        PlaylistStation station("One", "http://127.0.0.1/one");
        station.guideId = "One.uk";
        station.guideShiftHours = shift;
        const QByteArray text = M3uText({station});
        // The attribute is written only when the shift would read back as nonzero, so an
        // out-of-range shift leaves no tvg-shift in the text.
        QCOMPARE(text.contains("tvg-shift"), readBack != 0);
        const PlaylistContent content = ReadM3u(text);
        QCOMPARE(content.stations.size(), 1);
        QCOMPARE(content.stations[0].guideId, QByteArray("One.uk"));
        QCOMPARE(content.stations[0].guideShiftHours, readBack);
    }
};

QTEST_GUILESS_MAIN(TestM3uGuide)
#include "test_m3u_guide.moc"
