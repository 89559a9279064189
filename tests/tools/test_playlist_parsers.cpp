/*
 * Feeds byte strings to the playlist readers and checks what comes back. SplitInputLines breaks
 * text into lines, DetectPlaylistFormat picks a format from those lines, and ParsePlaylist returns
 * either stations or an error with a line number and message. M3uText and FitsM3u cover the
 * opposite direction: they write stations as M3U and decide beforehand whether a station survives
 * that. Stations are compared through stationsText so that a failed comparison shows readable
 * text. The cases pin down which bytes are kept exactly: names and links keep their blanks, and
 * carriage returns and zero bytes inside a line are errors.
 */
#include "InputLines.h"
#include "M3uPlaylist.h"
#include "Playlist.h"
#include "StationsText.h"

#include <QTest>

// Registered so PlaylistFormat can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(PlaylistFormat)

namespace {

// Bytes of a literal that holds zero bytes.
template <qsizetype N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the terminating zero, so N - 1 takes every byte of the literal, including embedded
    // zeros, at which the const char * constructor would stop.
    return QByteArray(literal, N - 1);
}

} // namespace

class TestPlaylistParsers : public QObject
{
    Q_OBJECT

private slots:
    void inputLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("expected");

        QTest::newRow("LF") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        // A final break adds no empty last line, and text without one still yields its last line.
        QTest::newRow("no final break") << QByteArray("a\nb") << QList<QByteArray>{"a", "b"};
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << QList<QByteArray>{"a", "", "", "b"};
        // Only a CR directly before LF is dropped. A lone CR stays part of its line, where
        // ParsePlaylist later rejects it.
        QTest::newRow("lone CR stays in its line") << QByteArray("a\rb\n") << QList<QByteArray>{"a\rb"};
        QTest::newRow("final lone CR stays") << QByteArray("a\r") << QList<QByteArray>{"a\r"};
        // Zero bytes pass through splitting unchanged; rejecting them is left to ParsePlaylist.
        QTest::newRow("zero byte stays") << bytes("a\0b\nc") << QList<QByteArray>{bytes("a\0b"), "c"};
        QTest::newRow("empty text") << QByteArray() << QList<QByteArray>{};
    }

    void inputLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, expected);
        QCOMPARE(SplitInputLines(text), expected);
    }

    void formatDetection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<PlaylistFormat>("format");

        QTest::newRow("m3u header") << QByteArray("#EXTM3U\nhttp://a\n") << PlaylistFormat::M3u;
        QTest::newRow("extinf without header") << QByteArray("#EXTINF:-1,A\nhttp://a\n") << PlaylistFormat::M3u;
        // A tab inside an EXTINF name must not turn the text into TSV, so an EXTINF line outweighs
        // a tab.
        QTest::newRow("extinf with tabs in the name") << QByteArray("#EXTINF:-1,A\tB\nhttp://a\n") << PlaylistFormat::M3u;
        // Leading blank lines are skipped, and section headers and tags match regardless of letter
        // case.
        QTest::newRow("pls") << QByteArray("\n[playlist]\nFile1=http://a\n") << PlaylistFormat::Pls;
        QTest::newRow("pls in capitals") << QByteArray("[PLAYLIST]\r\nFILE1=http://a\r\n") << PlaylistFormat::Pls;
        QTest::newRow("tab separated") << QByteArray("A\thttp://a\n") << PlaylistFormat::Tsv;
        // Bare links with no marker fall back to M3U.
        QTest::newRow("plain links") << QByteArray("http://a\nhttp://b\n") << PlaylistFormat::M3u;
        QTest::newRow("xspf") << QByteArray("<?xml version=\"1.0\"?>\n<playlist version=\"1\">\n") << PlaylistFormat::Xspf;
        QTest::newRow("asx in capitals") << QByteArray("\n<ASX VERSION=\"3.0\">\n<ENTRY>\n") << PlaylistFormat::Asx;
    }

    void formatDetection()
    {
        QFETCH(QByteArray, text);
        QFETCH(PlaylistFormat, format);
        QCOMPARE(DetectPlaylistFormat(SplitInputLines(text)), format);
    }

    void stationsOfEachFormat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Stations>("expected");

        const Stations ab{{"A", "http://a"}, {"B", "http://b"}};
        QTest::newRow("m3u") << QByteArray("#EXTM3U\n#EXTINF:-1,A\nhttp://a\n#EXTINF:-1,B\nhttp://b\n") << ab;
        // A UTF-8 byte order mark before the header is accepted, and so are CR LF line ends.
        QTest::newRow("m3u with CR LF and a byte order mark")
            << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,A\r\nhttp://a\r\n#EXTINF:-1,B\r\nhttp://b\r\n") << ab;
        // Extra directives, lines starting with '#' and blank lines between an EXTINF and its link
        // are skipped.
        QTest::newRow("m3u directives and blank lines between")
            << QByteArray("#EXTM3U\n\n#EXTINF:-1,A\n#EXTVLCOPT:network-caching=1000\n\nhttp://a\n# note\n"
                          "#EXTINF:-1,B\nhttp://b\n")
            << ab;
        // Commas inside quoted attribute values do not split. The name starts after the first
        // comma outside quotes, and later commas stay in the name, as the next case shows.
        QTest::newRow("m3u name after attributes with commas")
            << QByteArray("#EXTINF:-1 tvg-name=\"A, the first\" group-title=\"x,y\",A\nhttp://a\n")
            << Stations{{"A", "http://a"}};
        // Blanks, commas, quotes and non-UTF-8 bytes in the name, and the trailing blank of the
        // link, are all kept byte for byte.
        QTest::newRow("m3u name kept exactly")
            << QByteArray("#EXTINF:10, Caf\xe9, \"Z\xc3\xbcrich\"  \nhttp://a?x=1&y=2#frag \n")
            << Stations{{" Caf\xe9, \"Z\xc3\xbcrich\"  ", "http://a?x=1&y=2#frag "}};
        // Without an EXTINF name, the link doubles as the name. An EXTINF with an empty name after
        // the comma keeps that name empty instead.
        QTest::newRow("m3u without names") << QByteArray("http://a\nhttp://b\n")
                                           << Stations{{"http://a", "http://a"}, {"http://b", "http://b"}};
        QTest::newRow("m3u extinf without comma") << QByteArray("#EXTINF:-1\nhttp://a\n")
                                                  << Stations{{"http://a", "http://a"}};
        QTest::newRow("m3u empty name") << QByteArray("#EXTINF:-1,\nhttp://a\n") << Stations{{"", "http://a"}};
        QTest::newRow("m3u empty file") << QByteArray("#EXTM3U\n") << Stations{};

        QTest::newRow("pls") << QByteArray("[playlist]\nNumberOfEntries=2\nFile1=http://a\nTitle1=A\nLength1=-1\n"
                                           "File2=http://b\nTitle2=B\nVersion=2\n")
                             << ab;
        // Stations follow the numbers, not the line order: 2 sorts before 10, and a Title line may
        // come before its File line.
        QTest::newRow("pls in the order of the numbers")
            << QByteArray("[playlist]\nFile10=http://b\nTitle10=B\nTitle2=A\nFile2=http://a\n") << ab;
        // Keys match in any case, and the value is everything after the first '=', with its blanks
        // and any further '=' signs.
        QTest::newRow("pls keys in any case, values exactly")
            << QByteArray("[playlist]\nfile1=http://a?x=y=z\ntitle1= A = B \n")
            << Stations{{" A = B ", "http://a?x=y=z"}};
        QTest::newRow("pls without title") << QByteArray("[playlist]\nFile1=http://a\n")
                                           << Stations{{"http://a", "http://a"}};
        QTest::newRow("pls comments") << QByteArray("[playlist]\n; note\n# note\nFile1=http://a\nTitle1=A\n")
                                      << Stations{{"A", "http://a"}};

        // The title and location children of a track may come in either order.
        QTest::newRow("xspf") << QByteArray("<playlist><trackList><track><title>A</title><location>http://a</location>"
                                            "</track><track><location>http://b</location><title>B</title></track>"
                                            "</trackList></playlist>\n")
                              << ab;
        // Element and attribute names match regardless of letter case.
        QTest::newRow("asx") << QByteArray("<asx version=\"3.0\">\n<entry><title>A</title><ref href=\"http://a\"/></entry>\n"
                                           "<Entry><Title>B</Title><Ref Href=\"http://b\"/></Entry>\n</asx>\n")
                             << ab;

        QTest::newRow("tsv") << QByteArray("A\thttp://a\nB\thttp://b\n") << ab;
        // Empty and blank-only lines between stations are skipped.
        QTest::newRow("tsv blank lines") << QByteArray("\nA\thttp://a\n   \nB\thttp://b\n\n") << ab;
        // Only the first tab splits. Later tabs belong to the link, and the blanks around the name
        // stay.
        QTest::newRow("tsv splits at the first tab") << QByteArray(" A \thttp://a\tb\n")
                                                     << Stations{{" A ", "http://a\tb"}};
        QTest::newRow("tsv empty name") << QByteArray("\thttp://a\n") << Stations{{"", "http://a"}};
    }

    void stationsOfEachFormat()
    {
        QFETCH(QByteArray, text);
        QFETCH(Stations, expected);

        const ParsedPlaylist playlist = ParsePlaylist(text);
        // On failure the parser's message is printed; an empty string is passed when there is no
        // error.
        QVERIFY2(!playlist.error, playlist.error ? qPrintable(playlist.error->message) : "");
        QCOMPARE(stationsText(playlist.stations), stationsText(expected));
    }

    void inputErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        // Error lines count from 1 in the split input.
        QTest::newRow("CR inside an m3u name") << QByteArray("#EXTM3U\n#EXTINF:-1,A\rB\nhttp://a\n") << 2
                                               << "carriage return";
        QTest::newRow("CR inside a tsv link") << QByteArray("A\thttp://a\nB\thttp://b\rx\n") << 2
                                              << "carriage return";
        QTest::newRow("CR-only line ends") << QByteArray("#EXTM3U\r#EXTINF:-1,A\rhttp://a\r") << 1
                                           << "carriage return";
        QTest::newRow("zero byte in a name") << bytes("#EXTM3U\n#EXTINF:-1,A\0B\nhttp://a\n") << 2
                                             << "zero byte";
        QTest::newRow("zero byte in a pls link") << bytes("[playlist]\nFile1=http://a\0\n") << 2
                                                 << "zero byte";
        QTest::newRow("extinf without link at the end") << QByteArray("#EXTINF:-1,A\nhttp://a\n#EXTINF:-1,B\n")
                                                        << 3 << "no link";
        QTest::newRow("two extinf lines") << QByteArray("#EXTINF:-1,A\n#EXTINF:-1,B\nhttp://b\n") << 1 << "no link";
        QTest::newRow("tsv line without tab") << QByteArray("A\thttp://a\nB http://b\n") << 2 << "name<TAB>link";
        QTest::newRow("tsv empty link") << QByteArray("A\t\n") << 1 << "no link";
        QTest::newRow("pls line without =") << QByteArray("[playlist]\nFile1 http://a\n") << 2 << "KEY=VALUE";
        // A title whose number has no File entry is reported on the title's line, and the message
        // names the missing key.
        QTest::newRow("pls title without file") << QByteArray("[playlist]\nFile1=http://a\nTitle2=B\n") << 3
                                                << "no File2";
        // Repeating a File number is an error rather than a second station.
        QTest::newRow("pls second link") << QByteArray("[playlist]\nFile1=http://a\nFile1=http://b\n") << 3
                                         << "second link";
        QTest::newRow("pls empty link") << QByteArray("[playlist]\nFile1=\n") << 2 << "empty link";
        // Errors in the XML formats point at the line that holds the incomplete element.
        QTest::newRow("xspf track without location")
            << QByteArray("<playlist><trackList>\n<track><title>A</title></track>\n</trackList></playlist>\n") << 2
            << "no location";
        QTest::newRow("asx entry without ref") << QByteArray("<asx>\n<entry><title>A</title></entry></asx>\n") << 2
                                               << "no REF";
    }

    void inputErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, message);

        const ParsedPlaylist playlist = ParsePlaylist(text);
        QVERIFY(playlist.error);
        QCOMPARE(playlist.error->line, line);
        // Messages are matched by a fragment only, so the wording around it may change.
        QVERIFY2(playlist.error->message.contains(message), qPrintable(playlist.error->message));
    }

    void m3uTextReadsBackUnchanged()
    {
        // The stations stress the writer: blanks at both ends, commas, quotes and '=' signs, a
        // name that looks like an EXTINF tag, a tab, non-UTF-8 bytes, other link schemes and an
        // empty name.
        const Stations stations{
            {"Plain", "http://a.example/live"},
            {" leading and trailing blanks ", " http://b.example/x "},
            {"Comma, \"quotes\", and = signs", "http://c.example/?a=1,b=2#frag"},
            {"#EXTINF:-1,looks like a tag", "rtsp://d.example/stream.rm"},
            {"Caf\xe9 Z\xc3\xbcrich\ttab", "mms://e.example/\xe9t\xe9"},
            {"", "http://f.example/"},
        };
        // FitsM3u must accept each of them, so the round trip below tests the writer and the
        // reader rather than the filter.
        for (const PlaylistStation &station : stations)
            QVERIFY(FitsM3u(station));
        const ParsedPlaylist playlist = ParsePlaylist(M3uText(stations));
        QVERIFY(!playlist.error);
        QCOMPARE(stationsText(playlist.stations), stationsText(stations));
    }

    void stationsM3uCannotHold_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("link");

        // A link that is empty or only blanks would become a blank line, which the M3U reader
        // skips. A link starting with '#' would read as a directive, and a line break in either
        // field would split the entry across lines.
        QTest::newRow("empty link") << QByteArray("A") << QByteArray();
        QTest::newRow("blank link") << QByteArray("A") << QByteArray("  ");
        QTest::newRow("link beginning with #") << QByteArray("A") << QByteArray("#http://a");
        QTest::newRow("line feed in the link") << QByteArray("A") << QByteArray("http://a\nb");
        QTest::newRow("carriage return in the link") << QByteArray("A") << QByteArray("http://a\rb");
        QTest::newRow("line break in the name") << QByteArray("A\nB") << QByteArray("http://a");
    }

    void stationsM3uCannotHold()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, link);
        QVERIFY(!FitsM3u({name, link}));
    }
};

QTEST_GUILESS_MAIN(TestPlaylistParsers)
#include "test_playlist_parsers.moc"
