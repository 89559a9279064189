/*
 * Checks how ReadM3u turns catch-up attributes into an entry's CatchupFacts. The data rows cover
 * quoted and unquoted values, alternate attribute and mode names, precedence between attributes,
 * header defaults and out-of-range values. Each row is also written with M3uText and read again,
 * to show that the export keeps what was read.
 */
#include "M3uPlaylist.h"

#include <QTest>

using Mode = CatchupFacts::Mode;

// What an IPTV list says of a channel's archive: its entries' catch-up attributes in every
// form lists write them, the header's as defaults, and the facts kept through an export.
class TestM3uCatchup : public QObject
{
    Q_OBJECT

private slots:
    void readsCatchupAttributes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<CatchupFacts>("facts");
        QTest::addColumn<QByteArray>("name");

        const QByteArray entry(",One\nhttp://127.0.0.1/tv\n");
        // Unset fields default to no source, 0 days and 0 correction, so a row names only the
        // fields it expects.
        const auto facts = [](Mode mode, QByteArray source = {}, int days = 0, double correction = 0) {
            return CatchupFacts{mode, std::move(source), days, correction};
        };
        QTest::newRow("all quoted") << "#EXTINF:-1 catchup=\"default\" catchup-source=\"http://127.0.0.1/a?s={utc}\" "
                                       "catchup-days=\"3\" catchup-correction=\"-2.5\"" + entry
                                    << facts(Mode::Default, "http://127.0.0.1/a?s={utc}", 3, -2.5) << QByteArray("One");
        // An unquoted value ends at the next blank, so "tvg-id=x" is read as an attribute of its
        // own.
        QTest::newRow("unquoted") << "#EXTINF:-1 catchup=shift catchup-days=7 tvg-id=x" + entry << facts(Mode::Shift, {}, 7)
                                  << QByteArray("One");
        // Equals signs and ampersands inside an unquoted value do not end it; the whole template
        // up to the blank becomes the source.
        QTest::newRow("unquoted template holding = and &")
            << "#EXTINF:-1 catchup=default catchup-source=http://127.0.0.1/a?utc={utc}&d={duration} catchup-days=1" + entry
            << facts(Mode::Default, "http://127.0.0.1/a?utc={utc}&d={duration}", 1) << QByteArray("One");
        QTest::newRow("catchup-type") << "#EXTINF:-1 catchup-type=\"append\" catchup-source=\"?utc={utc}\"" + entry
                                      << facts(Mode::Append, "?utc={utc}") << QByteArray("One");
        // Even when catchup-type comes first, catchup decides the mode, so "xc" wins over
        // "append".
        QTest::newRow("catchup before catchup-type")
            << "#EXTINF:-1 catchup-type=\"append\" catchup=\"xc\"" + entry << facts(Mode::XtreamCodes) << QByteArray("One");
        QTest::newRow("legacy mode name") << "#EXTINF:-1 catchup=\"timeshift\"" + entry << facts(Mode::Shift)
                                          << QByteArray("One");
        QTest::newRow("flussonic") << "#EXTINF:-1 catchup=\"flussonic\"" + entry << facts(Mode::Flussonic) << QByteArray("One");
        // Every Flussonic spelling in this and the next two rows, including "fs", maps to the one
        // Flussonic mode.
        QTest::newRow("flussonic-hls") << "#EXTINF:-1 catchup=\"flussonic-hls\"" + entry << facts(Mode::Flussonic)
                                       << QByteArray("One");
        QTest::newRow("flussonic-ts") << "#EXTINF:-1 catchup=\"flussonic-ts\"" + entry << facts(Mode::Flussonic)
                                      << QByteArray("One");
        QTest::newRow("fs") << "#EXTINF:-1 catchup=fs" + entry << facts(Mode::Flussonic) << QByteArray("One");
        QTest::newRow("vod") << "#EXTINF:-1 catchup=\"vod\"" + entry << facts(Mode::Vod) << QByteArray("One");
        // Attribute names and mode values match in any letter case.
        QTest::newRow("names and values in capitals")
            << "#EXTINF:-1 CATCHUP=\"XC\" Catchup-Days=\"2\"" + entry << facts(Mode::XtreamCodes, {}, 2) << QByteArray("One");
        // A timeshift or tvg-rec day count with no catchup mode still gives an archive, in Shift
        // mode.
        QTest::newRow("timeshift days alone") << "#EXTINF:-1 timeshift=\"5\"" + entry << facts(Mode::Shift, {}, 5)
                                              << QByteArray("One");
        QTest::newRow("tvg-rec days alone") << "#EXTINF:-1 tvg-rec=3" + entry << facts(Mode::Shift, {}, 3)
                                            << QByteArray("One");
        // When both old day attributes are present, timeshift wins over tvg-rec (4 rather than 3),
        // whatever their order.
        QTest::newRow("timeshift before tvg-rec") << "#EXTINF:-1 tvg-rec=\"3\" timeshift=\"4\"" + entry
                                                  << facts(Mode::Shift, {}, 4) << QByteArray("One");
        // Zero days from an old attribute means no archive at all, not Shift mode with 0 days.
        QTest::newRow("no days in timeshift") << "#EXTINF:-1 timeshift=\"0\"" + entry << CatchupFacts{} << QByteArray("One");
        // The catchup-days value 2 wins over timeshift's 9.
        QTest::newRow("catchup-days before timeshift")
            << "#EXTINF:-1 catchup=\"append\" catchup-source=\"&t={utc}\" catchup-days=\"2\" timeshift=\"9\"" + entry
            << facts(Mode::Append, "&t={utc}", 2) << QByteArray("One");
        // An old day attribute also fills in the days of an entry whose mode is set but whose
        // catchup-days is not.
        QTest::newRow("timeshift days for a mode") << "#EXTINF:-1 catchup=\"xc\" tvg-rec=\"6\"" + entry
                                                   << facts(Mode::XtreamCodes, {}, 6) << QByteArray("One");
        QTest::newRow("header defaults")
            << "#EXTM3U catchup=\"append\" catchup-source=\"?a={utc}\" catchup-days=\"2\" catchup-correction=\"1\"\n"
               "#EXTINF:-1" + entry
            << facts(Mode::Append, "?a={utc}", 2, 1) << QByteArray("One");
        QTest::newRow("header defaults, unquoted, entry without attributes")
            << "#EXTM3U catchup=shift catchup-days=4\n#EXTINF:-1" + entry << facts(Mode::Shift, {}, 4) << QByteArray("One");
        // The entry's mode and days override the header's, but the header's source still applies,
        // because the entry gives none.
        QTest::newRow("entry over header")
            << "#EXTM3U catchup=\"append\" catchup-source=\"?a={utc}\" catchup-days=\"2\"\n"
               "#EXTINF:-1 catchup=\"default\" catchup-days=\"5\"" + entry
            << facts(Mode::Default, "?a={utc}", 5) << QByteArray("One");
        QTest::newRow("header correction alone") << "#EXTM3U catchup-correction=\"-1.5\"\n#EXTINF:-1 catchup=\"shift\"" + entry
                                                 << facts(Mode::Shift, {}, 0, -1.5) << QByteArray("One");
        // An unrecognised mode with only catchup-days gives no archive, while the next row shows
        // that an old day attribute alone still yields Shift.
        QTest::newRow("unknown mode") << "#EXTINF:-1 catchup=\"magic\" catchup-days=\"3\"" + entry << CatchupFacts{}
                                      << QByteArray("One");
        QTest::newRow("unknown mode, older days")
            << "#EXTINF:-1 catchup=\"magic\" timeshift=\"3\"" + entry << facts(Mode::Shift, {}, 3) << QByteArray("One");
        QTest::newRow("days alone are no archive") << "#EXTINF:-1 catchup-days=\"3\"" + entry << CatchupFacts{}
                                                   << QByteArray("One");
        // An unreadable day count becomes 0 while the mode is kept. The next row shows that 400
        // days is cut to CatchupFacts::MaxDays rather than dropped.
        QTest::newRow("unreadable days") << "#EXTINF:-1 catchup=\"shift\" catchup-days=\"many\"" + entry
                                         << facts(Mode::Shift) << QByteArray("One");
        QTest::newRow("days beyond a month") << "#EXTINF:-1 catchup=\"shift\" catchup-days=\"400\"" + entry
                                             << facts(Mode::Shift, {}, CatchupFacts::MaxDays) << QByteArray("One");
        // A correction beyond a day is discarded to 0 and the Shift mode is kept.
        QTest::newRow("correction beyond a day") << "#EXTINF:-1 catchup=\"shift\" catchup-correction=\"30\"" + entry
                                                 << facts(Mode::Shift) << QByteArray("One");
        // The name is everything after the comma, so "catchup-days=9" there is part of the name
        // and is not read as an attribute.
        QTest::newRow("name holding =") << QByteArray("#EXTINF:-1 catchup=\"shift\",News = Live catchup-days=9\nhttp://127.0.0.1/tv\n")
                                        << facts(Mode::Shift) << QByteArray("News = Live catchup-days=9");
        QTest::newRow("attribute inside a value is not one")
            << "#EXTINF:-1 group-title=\"catchup=shift\"" + entry << CatchupFacts{} << QByteArray("One");
        QTest::newRow("none") << "#EXTINF:-1 tvg-id=\"x\"" + entry << CatchupFacts{} << QByteArray("One");
    }
    void readsCatchupAttributes()
    {
        QFETCH(QByteArray, text);
        QFETCH(CatchupFacts, facts);
        QFETCH(QByteArray, name);
        const PlaylistContent content = ReadM3u(text);
        QCOMPARE(content.stations.size(), 1);
        QCOMPARE(content.stations[0].catchup, facts);
        QCOMPARE(content.stations[0].name, name);
        // Exported and read again, an entry keeps what it had.
        QVERIFY(FitsM3u(content.stations[0]));
        // The round trip compares whole stations, so every field read from the entry must survive
        // M3uText and a second reading.
        QCOMPARE(ReadM3u(M3uText(content.stations)).stations, content.stations);
    }

    void eachEntryKeepsItsOwnArchive()
    {
        // The header's catchup-days 2 reaches both A and C, so defaults are not used up by the
        // first entry. B has no mode, so it stays without an archive.
        const PlaylistContent content = ReadM3u("#EXTM3U catchup-days=\"2\"\n"
                                                "#EXTINF:-1 catchup=\"shift\",A\nhttp://127.0.0.1/a\n"
                                                "#EXTINF:-1,B\nhttp://127.0.0.1/b\n"
                                                "#EXTINF:-1 catchup=\"xc\",C\nhttp://127.0.0.1/c\n");
        QCOMPARE(content.stations.size(), 3);
        QCOMPARE(content.stations[0].catchup, (CatchupFacts{Mode::Shift, {}, 2, 0}));
        QCOMPARE(content.stations[1].catchup, CatchupFacts{});
        QCOMPARE(content.stations[2].catchup, (CatchupFacts{Mode::XtreamCodes, {}, 2, 0}));
    }

    // A template that cannot be written between quotes would not read back: such a station
    // is not one M3U can keep.
    void templateWithAQuoteDoesNotFit()
    {
        // With a source holding a double quote, FitsM3u reports false; the same link without the
        // quotes fits.
        PlaylistStation station("One", "http://127.0.0.1/tv");
        station.catchup = {Mode::Default, "http://127.0.0.1/a?q=\"x\"", 0, 0};
        QVERIFY(!FitsM3u(station));
        station.catchup.source = "http://127.0.0.1/a?q=x";
        QVERIFY(FitsM3u(station));
    }
};

QTEST_GUILESS_MAIN(TestM3uCatchup)
#include "test_m3u_catchup.moc"
