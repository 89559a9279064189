/*
 * Checks how station logos and guide attributes pass through the playlist readers and writers:
 * M3uAttribute picks one quoted attribute out of an #EXTINF line, ReadM3u turns M3U text into
 * stations, and M3uText and XspfText write stations out for ReadM3u and ReadXspf to read back. The
 * round-trip tests compare what was written with what is read, so they depend on writer and reader
 * agreeing. Each slot stands alone and runs under QTest's own main, without a GUI.
 */
#include "M3uAttributes.h"
#include "M3uPlaylist.h"
#include "XspfPlaylist.h"

#include <QTest>

class TestPlaylistLogos : public QObject
{
    Q_OBJECT

private slots:
    void m3uAttribute_data();
    void m3uAttribute();
    void m3uEntriesKeepTheirLogo();
    void m3uAttributesSurviveWritingAndReading();
    void xspfTrackImage();
};

void TestPlaylistLogos::m3uAttribute_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("one of several") << QByteArray(R"(#EXTINF:-1 tvg-id="One.uk" tvg-logo="http://l.test/one.png" group-title="News",One)")
                                    << QByteArray("tvg-logo") << QByteArray("http://l.test/one.png");
    // The attribute name matches whatever its case in the line.
    QTest::newRow("name in capitals") << QByteArray(R"(#EXTINF:-1 TVG-LOGO="http://l.test/a.png",A)") << QByteArray("tvg-logo")
                                      << QByteArray("http://l.test/a.png");
    QTest::newRow("missing") << QByteArray(R"(#EXTINF:-1 tvg-id="One.uk",One)") << QByteArray("tvg-logo") << QByteArray();
    // The comma inside the quotes must not be taken as the start of the display name.
    QTest::newRow("comma inside a value") << QByteArray(R"(#EXTINF:-1 group-title="News, Sport" tvg-logo="http://l.test/x.png",X)")
                                          << QByteArray("tvg-logo") << QByteArray("http://l.test/x.png");
    // Text after the first unquoted comma is the display name, so attribute-like text there is not
    // an attribute.
    QTest::newRow("only in the name") << QByteArray(R"(#EXTINF:-1,Radio tvg-logo="http://l.test/no.png")") << QByteArray("tvg-logo")
                                      << QByteArray();
    // A match must begin an attribute of its own, not sit inside another quoted value.
    QTest::newRow("inside another value") << QByteArray(R"(#EXTINF:-1 tvg-name="a tvg-logo=" x",A)") << QByteArray("tvg-logo")
                                          << QByteArray();
    // Without a closing quote no value is returned.
    QTest::newRow("quote never closed") << QByteArray(R"(#EXTINF:-1 tvg-logo="http://l.test/a.png,A)") << QByteArray("tvg-logo")
                                        << QByteArray();
    QTest::newRow("empty value") << QByteArray(R"(#EXTINF:-1 tvg-logo="",A)") << QByteArray("tvg-logo") << QByteArray();
    // Attributes may follow the colon directly, with no duration before them.
    QTest::newRow("no duration") << QByteArray(R"(#EXTINF:tvg-logo="http://l.test/b.png",B)") << QByteArray("tvg-logo")
                                 << QByteArray("http://l.test/b.png");
}

void TestPlaylistLogos::m3uAttribute()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    // An absent attribute falls back to an empty array, so the empty expected values cover both no
    // result and an empty one.
    QCOMPARE(M3uAttribute(line, name).value_or(QByteArray()), value);
}

void TestPlaylistLogos::m3uEntriesKeepTheirLogo()
{
    const QByteArray text = "#EXTM3U\n"
                            "#EXTINF:-1 tvg-logo=\"http://l.test/one.png\",One\n"
                            "http://s.test/one\n"
                            "#EXTINF:-1,Two\n"
                            "http://s.test/two\n"
                            "http://s.test/three\n";
    // The third entry has no #EXTINF line, yet it still becomes a station, with no logo.
    const PlaylistContent content = ReadM3u(text, NoEntryBound);
    QCOMPARE(content.stations.size(), 3);
    QCOMPARE(content.stations[0].logo, QByteArray("http://l.test/one.png"));
    QCOMPARE(content.stations[1].logo, QByteArray());  // a logo belongs to its own entry only
    QCOMPARE(content.stations[2].logo, QByteArray());
}

void TestPlaylistLogos::m3uAttributesSurviveWritingAndReading()
{
    PlaylistStation withLogo("One", "http://s.test/one", {"http://s.test/", {}});
    withLogo.logo = "http://l.test/one.png";
    // The guide's attributes go on the same line, and a shift comes back to the last digit.
    withLogo.guideId = "One.uk@SD";
    withLogo.guideShiftHours = -2.3;
    PlaylistStation quoted("Two", "http://s.test/two");
    // A logo holding a double quote is expected back empty, while the rest of this station still
    // reads back.
    quoted.logo = "http://l.test/\"two\".png";
    const PlaylistContent back = ReadM3u(M3uText({withLogo, quoted}), NoEntryBound);
    QCOMPARE(back.stations.size(), 2);
    // Whole-station equality covers logo, guide id and shift hours together.
    QCOMPARE(back.stations[0], withLogo);
    QCOMPARE(back.stations[1].name, QByteArray("Two"));
    QCOMPARE(back.stations[1].logo, QByteArray());
}

void TestPlaylistLogos::xspfTrackImage()
{
    PlaylistStation withLogo("One", "http://s.test/one");
    withLogo.logo = "http://l.test/one.png";
    const PlaylistStation without("Two", "http://s.test/two");
    const QByteArray text = XspfText({withLogo, without});
    // The logo is written as the track's image element.
    QVERIFY(text.contains("<image>http://l.test/one.png</image>"));
    const PlaylistContent back = ReadXspf(text, NoEntryBound);
    // Both stations must read back equal, the one without a logo as well.
    QCOMPARE(back.stations, (QList<PlaylistStation>{withLogo, without}));
}

QTEST_GUILESS_MAIN(TestPlaylistLogos)
#include "test_playlist_logos.moc"
