/*
 * Checks the playlist readers through ReadPlaylistText and ReadPlaylistFile, format by format.
 * Each reading is checked for the stations it yields, in order, and for how many entries it could
 * not read. Entries are resolved against the playlist's own place, and entries that place may not
 * name are refused. The tests also cover the size and entry limits, detecting a format from a file
 * name or content type, the M3U request options, and whether the texts the exporters write read
 * back the same.
 */
#include "PlaylistFile.h"

#include "M3uPlaylist.h"
#include "PlsPlaylist.h"
#include "XspfPlaylist.h"
#include "StationsText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PlaylistFileFormat)

namespace {

// Base acts as a network playlist's address: relative entries resolve against /lists/ on this
// host, and only network links are allowed.
const QUrl Base(QStringLiteral("http://127.0.0.1:8000/lists/here.pls"));

} // namespace

// The playlists the player opens and imports, format by format, as they come from stations'
// web sites and other players: the stations in order, and how many entries were not read.
class TestPlaylistFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsEachFormat_data()
    {
        QTest::addColumn<PlaylistFileFormat>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Stations>("stations");
        QTest::addColumn<int>("notRead");

        const Stations ab{{"A", "http://127.0.0.1/a"}, {"B", "http://127.0.0.1/b"}};
        QTest::newRow("m3u titles") << PlaylistFileFormat::M3u
                                    << QByteArray("#EXTM3U\n#EXTINF:-1,A\nhttp://127.0.0.1/a\n#EXTINF:-1,B\n"
                                                  "http://127.0.0.1/b\n")
                                    << ab << 0;
        // Header and IPTV attributes, EXTVLCOPT and EXTGRP lines add no stations. The comma inside
        // the quoted group-title does not start the name.
        QTest::newRow("m3u iptv attributes and options are no stations")
            << PlaylistFileFormat::M3u
            << QByteArray("#EXTM3U x-tvg-url=\"http://127.0.0.1/guide.xml\"\n"
                          "#EXTINF:-1 tvg-logo=\"http://127.0.0.1/logo.png\" group-title=\"News, Sport\",A\n"
                          "#EXTVLCOPT:http-referrer=http://127.0.0.1/\n#EXTVLCOPT:http-user-agent=Mozilla\n"
                          "#EXTGRP:News\nhttp://127.0.0.1/a\n#EXTINF:-1,B\nhttp://127.0.0.1/b\n")
            << ab << 0;
        // With no EXTINF line, the entry text is the name. The link resolves against Base: "../"
        // climbs out of /lists and "/" starts at the host's root.
        QTest::newRow("m3u relative entries") << PlaylistFileFormat::M3u << QByteArray("a.mp3\n../b.mp3\n/c.mp3\n")
                                              << Stations{{"a.mp3", "http://127.0.0.1:8000/lists/a.mp3"},
                                                          {"../b.mp3", "http://127.0.0.1:8000/b.mp3"},
                                                          {"/c.mp3", "http://127.0.0.1:8000/c.mp3"}}
                                              << 0;
        QTest::newRow("m3u CR LF and byte order mark")
            << PlaylistFileFormat::M3u
            << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,A\r\nhttp://127.0.0.1/a\r\n#EXTINF:-1,B\r\n"
                          "http://127.0.0.1/b\r\n")
            << ab << 0;
        QTest::newRow("m3u CR alone ends lines")
            << PlaylistFileFormat::M3u << QByteArray("#EXTM3U\r#EXTINF:-1,A\rhttp://127.0.0.1/a\r") << Stations{ab[0]}
            << 0;
        // The name's bytes are kept unconverted, unlike the XSPF row below that declares its
        // encoding and comes out as UTF-8.
        QTest::newRow("m3u windows-1252 name kept as its bytes")
            << PlaylistFileFormat::M3u << QByteArray("#EXTINF:-1,Caf\xe9 Radio\nhttp://127.0.0.1/a\n")
            << Stations{{"Caf\xe9 Radio", "http://127.0.0.1/a"}} << 0;
        // Two entries go unread: the first title, followed by another title rather than a link,
        // and the last title, which has no link. In B's title, the CR becomes a space, as control
        // characters in names do in the cleaning rows.
        QTest::newRow("m3u broken lines")
            << PlaylistFileFormat::M3u
            << QByteArray("#EXTINF:-1,lost\n#EXTINF:-1,A\nhttp://127.0.0.1/a\n#EXTINF:-1,B\rX\nhttp://127.0.0.1/b\n"
                          "#EXTINF:-1,lost at the end\n")
            << Stations{ab[0], {"B X", "http://127.0.0.1/b"}} << 2;
        // The segment line of an HLS media playlist is neither a station nor an entry left unread.
        QTest::newRow("m3u8 of an HLS stream is no list")
            << PlaylistFileFormat::M3u << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\nseg1.ts\n")
            << Stations{} << 0;

        // NumberOfEntries says 5 but is ignored; key names match in any case, and the Length and
        // Version lines are skipped without being counted.
        QTest::newRow("pls without trusting NumberOfEntries")
            << PlaylistFileFormat::Pls
            << QByteArray("[playlist]\nNumberOfEntries=5\nFile1=http://127.0.0.1/a\nTitle1=A\nLength1=-1\n"
                          "file2=http://127.0.0.1/b\ntitle2=B\nVersion=2\n")
            << ab << 0;
        // Entries are ordered by their number, not by where they appear, so File2 comes before
        // File9, and a title may come before its file.
        QTest::newRow("pls CR LF, byte order mark, order by number")
            << PlaylistFileFormat::Pls
            << QByteArray("\xEF\xBB\xBF[playlist]\r\nFile9=http://127.0.0.1/b\r\nTitle9=B\r\nTitle2=A\r\n"
                          "File2=http://127.0.0.1/a\r\n")
            << ab << 0;
        // The three unread entries are the stray line, the empty File2 and Title3, which has no
        // file.
        QTest::newRow("pls broken lines")
            << PlaylistFileFormat::Pls
            << QByteArray("[playlist]\nFile1=http://127.0.0.1/a\nTitle1=A\nnonsense\nFile2=\nTitle3=no link\n"
                          "File4=http://127.0.0.1/b\nTitle4=B\n")
            << ab << 3;
        QTest::newRow("pls relative entry") << PlaylistFileFormat::Pls << QByteArray("[playlist]\nFile1=a.aac\n")
                                            << Stations{{"a.aac", "http://127.0.0.1:8000/lists/a.aac"}} << 0;
        // Text that begins with [playlist] is read as PLS even when M3U is asked for.
        QTest::newRow("pls behind an m3u name") << PlaylistFileFormat::M3u
                                                << QByteArray("[playlist]\nFile1=http://127.0.0.1/a\nTitle1=A\n")
                                                << Stations{ab[0]} << 0;

        // The location's surrounding whitespace is trimmed, and title and location may come in
        // either order.
        QTest::newRow("xspf")
            << PlaylistFileFormat::Xspf
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" "
                          "xmlns=\"http://xspf.org/ns/0/\"><title>Mine</title>\n<trackList>\n"
                          "<track><title>A</title><location>\n  http://127.0.0.1/a\n</location></track>\n"
                          "<track><location>http://127.0.0.1/b</location><title>B</title></track>\n"
                          "</trackList></playlist>\n")
            << ab << 0;
        // The entity is decoded and the line break with its indentation in the title collapses to
        // one space. The track with no location is the one entry left unread.
        QTest::newRow("xspf entities, relative location, track without location")
            << PlaylistFileFormat::Xspf
            << QByteArray("<playlist><trackList><track><title>R &amp; B\n  Caf\xc3\xa9</title><location>r.ogg</location>"
                          "</track><track><title>nothing</title></track></trackList></playlist>")
            << Stations{{"R & B Caf\xc3\xa9", "http://127.0.0.1:8000/lists/r.ogg"}} << 1;
        QTest::newRow("xspf in windows-1252 comes as UTF-8")
            << PlaylistFileFormat::Xspf
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><playlist><trackList><track>"
                          "<title>Caf\xe9</title><location>http://127.0.0.1/a</location></track></trackList></playlist>")
            << Stations{{"Caf\xc3\xa9", "http://127.0.0.1/a"}} << 0;
        // When the text breaks off, the finished first track is kept and the broken second one
        // counts as unread.
        QTest::newRow("xspf broken off keeps what came before")
            << PlaylistFileFormat::Xspf
            << QByteArray("<playlist><trackList><track><location>http://127.0.0.1/a</location><title>A</title></track>"
                          "<track><location>http://127.0.0.1/b")
            << Stations{ab[0]} << 1;

        // Tags and attributes match in any case, spaces may surround the equals sign and quotes
        // may be single. Only an entry's first ref is used, so the "spare" link is ignored.
        QTest::newRow("asx in any case, not well-formed")
            << PlaylistFileFormat::Asx
            << QByteArray("<ASX version=\"3.0\"><TITLE>List</TITLE>\r\n<Entry><Title>A</Title>"
                          "<Ref HREF = \"http://127.0.0.1/a\"/></Entry>\r\n<ENTRY><REF href='http://127.0.0.1/b'>"
                          "<ref href=\"http://127.0.0.1/spare\"><TITLE>B</TITLE></ENTRY></ASX>")
            << ab << 0;
        // The commented-out entry is skipped. An unquoted href runs up to the closing bracket, so
        // the ampersand stays in the link. The entry without a ref is the one left unread.
        QTest::newRow("asx unquoted link with & and entities")
            << PlaylistFileFormat::Asx
            << QByteArray("<asx><!-- <entry><ref href=\"http://127.0.0.1/commented\"/></entry> -->"
                          "<entry><title>R &amp; B</title><ref href=http://127.0.0.1/a?x=1&y=2></entry>"
                          "<entry><title>no ref</title></entry></asx>")
            << Stations{{"R & B", "http://127.0.0.1/a?x=1&y=2"}} << 1;

        // A quoted link that spans a line break is not a link, so the first entry is unread and
        // only B remains.
        QTest::newRow("asx link whose quote closes lines later is no link")
            << PlaylistFileFormat::Asx
            << QByteArray("<asx><entry><title>A</title><ref href=\"http://127.0.0.1/a\nFile1=http://127.0.0.1/b\"/>"
                          "</entry><entry><ref href=\"http://127.0.0.1/b\"/><title>B</title></entry></asx>")
            << Stations{ab[1]} << 1;
        // An encoded line break inside a location likewise makes that track unread.
        QTest::newRow("xspf location with a line break inside is no link")
            << PlaylistFileFormat::Xspf
            << QByteArray("<playlist><trackList><track><location>http://127.0.0.1/a&#10;x</location></track>"
                          "<track><location>http://127.0.0.1/b</location><title>B</title></track></trackList></playlist>")
            << Stations{ab[1]} << 1;

        // Control characters in names become a single space, in this and the next three rows.
        QTest::newRow("names with controls are cleaned, in every format")
            << PlaylistFileFormat::M3u << QByteArray("#EXTINF:-1,Evil\x01Name\nhttp://127.0.0.1/a\n")
            << Stations{{"Evil Name", "http://127.0.0.1/a"}} << 0;
        // QByteArrayLiteral keeps the zero byte inside the data; QByteArray built from a plain C
        // string would stop at it.
        QTest::newRow("pls title with a zero byte")
            << PlaylistFileFormat::Pls << QByteArrayLiteral("[playlist]\nFile1=http://127.0.0.1/a\nTitle1=Evil\0Name\n")
            << Stations{{"Evil Name", "http://127.0.0.1/a"}} << 0;
        QTest::newRow("xspf title with an escaped line break")
            << PlaylistFileFormat::Xspf
            << QByteArray("<playlist><trackList><track><title>Evil&#10;Injected&#13;Name</title>"
                          "<location>http://127.0.0.1/a</location></track></trackList></playlist>")
            << Stations{{"Evil Injected Name", "http://127.0.0.1/a"}} << 0;
        // The title's CR LF and its Unicode line separator each become one space.
        QTest::newRow("asx title with line breaks and a line separator")
            << PlaylistFileFormat::Asx
            << QByteArray("<asx><entry><title>Evil\r\nInjected\xe2\x80\xa8Name</title>"
                          "<ref href=\"http://127.0.0.1/a\"/></entry></asx>")
            << Stations{{"Evil Injected Name", "http://127.0.0.1/a"}} << 0;

        // A playlist from the network names network streams only: any other entry would make
        // the player open what its server chose on the listener's computer.
        QTest::newRow("network playlist with local entries")
            << PlaylistFileFormat::M3u
            << QByteArray("file:///home/listener/secret.mp3\nFILE:/etc/passwd\nc:x.mp3\njavascript:alert(1)\n"
                          "rtp://127.0.0.1:5004\nhttp://127.0.0.1/a\tb\nhttp:///etc/passwd\nhttp://127.0.0.1/a\n")
            << Stations{{"http://127.0.0.1/a", "http://127.0.0.1/a"}} << 7;
        // A path in a network playlist resolves onto the playlist's own server, so it is read
        // rather than refused.
        QTest::newRow("network playlist: a path is on its server")
            << PlaylistFileFormat::Pls << QByteArray("[playlist]\nFile1=/home/listener/secret.mp3\n")
            << Stations{{"/home/listener/secret.mp3", "http://127.0.0.1:8000/home/listener/secret.mp3"}} << 0;

        // The line starting with # is skipped and CR LF line ends are accepted. Reading stops at
        // "--stop--", and the link after it is neither a station nor an unread entry.
        QTest::newRow("ram") << PlaylistFileFormat::Ram
                             << QByteArray("# note\nrtsp://127.0.0.1/a.rm\r\nhttp://127.0.0.1/b.rm\n--stop--\nhttp://x/\n")
                             << Stations{{"rtsp://127.0.0.1/a.rm", "rtsp://127.0.0.1/a.rm"},
                                         {"http://127.0.0.1/b.rm", "http://127.0.0.1/b.rm"}}
                             << 0;
    }

    void readsEachFormat()
    {
        QFETCH(PlaylistFileFormat, format);
        QFETCH(QByteArray, text);
        QFETCH(Stations, stations);
        QFETCH(int, notRead);

        const PlaylistReading reading = ReadPlaylistText(text, format, Base);
        QVERIFY2(reading.refusal.isEmpty(), qPrintable(reading.refusal));
        // Comparing the stationsText forms of both lists checks names and links in order.
        QCOMPARE(stationsText(reading.stations), stationsText(stations));
        QCOMPARE(reading.entriesNotRead, notRead);
    }

    // A playlist on this computer may name files beside it, by path or file link; a drive
    // letter written as a scheme is no path relative to it.
    void localPlaylistNamesFiles()
    {
        // A base on this computer lets entries be paths or file links beside the playlist.
        const QUrl base = QUrl::fromLocalFile(QStringLiteral("/lists/here.m3u"));
        // The blank in "a b.mp3" is percent-encoded, and "c:x.mp3" is taken as a scheme rather
        // than a path, making it the one unread entry.
        const PlaylistReading reading = ReadPlaylistText(
            "a b.mp3\n../up.ogg\nfile:///music/c.flac\nc:x.mp3\nhttp://127.0.0.1/d\n", PlaylistFileFormat::M3u, base);
        QCOMPARE(stationsText(reading.stations),
                 stationsText(Stations{{"a b.mp3", "file:///lists/a%20b.mp3"},
                                       {"../up.ogg", "file:///up.ogg"},
                                       {"file:///music/c.flac", "file:///music/c.flac"},
                                       {"http://127.0.0.1/d", "http://127.0.0.1/d"}}));
        QCOMPARE(reading.entriesNotRead, 1);
    }

    void hlsIndexIsAStream()
    {
        const PlaylistReading reading =
            ReadPlaylistText("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1280000\nlow/index.m3u8\n", PlaylistFileFormat::M3u, Base);
        // An HLS master index is reported as a stream of its own rather than as a list of
        // stations.
        QVERIFY(reading.isHlsStream);
        QVERIFY(reading.stations.isEmpty());
    }

    void refusedOverTheBounds_data()
    {
        QTest::addColumn<PlaylistFileFormat>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");

        QByteArray entries;
        // Each loop writes MaxPlaylistEntries + 1 entries, one over the limit.
        for (int i = 0; i <= MaxPlaylistEntries; ++i)
            entries += "http://127.0.0.1/" + QByteArray::number(i) + '\n';
        QTest::newRow("m3u over 100,000 entries") << PlaylistFileFormat::M3u << entries << "100,000 entries";
        QByteArray pls("[playlist]\n");
        for (int i = 1; i <= MaxPlaylistEntries + 1; ++i)
            pls += "File" + QByteArray::number(i) + "=http://127.0.0.1/\n";
        QTest::newRow("pls over 100,000 entries") << PlaylistFileFormat::Pls << pls << "100,000 entries";
        QByteArray xspf("<playlist><trackList>");
        for (int i = 0; i <= MaxPlaylistEntries; ++i)
            xspf += "<track><location>http://127.0.0.1/</location></track>";
        QTest::newRow("xspf over 100,000 entries") << PlaylistFileFormat::Xspf << xspf << "100,000 entries";
        QByteArray asx("<asx>");
        for (int i = 0; i <= MaxPlaylistEntries; ++i)
            asx += "<entry><ref href=\"http://127.0.0.1/\"/></entry>";
        QTest::newRow("asx over 100,000 entries") << PlaylistFileFormat::Asx << asx << "100,000 entries";
        // A text of MaxPlaylistFileBytes + 1 newlines holds no entries at all, so only its size
        // can cause the refusal.
        QTest::newRow("over 16 MiB") << PlaylistFileFormat::M3u << QByteArray(MaxPlaylistFileBytes + 1, '\n')
                                     << "16 MiB";
    }

    void refusedOverTheBounds()
    {
        QFETCH(PlaylistFileFormat, format);
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);

        const PlaylistReading reading = ReadPlaylistText(text, format, Base);
        QVERIFY2(reading.refusal.contains(refusal), qPrintable(reading.refusal));
        // A refused reading keeps no stations, not even the entries read before the limit was
        // passed.
        QVERIFY(reading.stations.isEmpty());
    }

    void exactlyTheBoundIsRead()
    {
        QByteArray entries;
        for (int i = 0; i < MaxPlaylistEntries; ++i)
            entries += "http://127.0.0.1/\n";
        const PlaylistReading reading = ReadPlaylistText(entries, PlaylistFileFormat::M3u, Base);
        QVERIFY(reading.refusal.isEmpty());
        QCOMPARE(reading.stations.size(), MaxPlaylistEntries);
    }

    void fileOverTheBoundIsRefusedUnread()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("big.m3u")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize makes the file one byte over the limit without writing its content.
        QVERIFY(file.resize(MaxPlaylistFileBytes + 1));
        file.close();
        QVERIFY(ReadPlaylistFile(file.fileName()).refusal.contains(QLatin1String("16 MiB")));
        // A file that cannot be opened yields a refusal containing "cannot".
        QVERIFY(ReadPlaylistFile(dir.filePath(QStringLiteral("missing.pls"))).refusal.contains(QLatin1String("cannot")));
    }

    void localEntriesResolveAgainstTheFile()
    {
        QTemporaryDir dir;
        // The upper-case ".M3U" ending still selects the M3U reader, and the relative entry
        // resolves against the file's own directory.
        QFile file(dir.filePath(QStringLiteral("list.M3U")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#EXTINF:-1,Song\nmusic/song.mp3\n");
        file.close();
        const PlaylistReading reading = ReadPlaylistFile(file.fileName());
        QCOMPARE(reading.stations.size(), 1);
        QCOMPARE(reading.stations[0].link, QUrl::fromLocalFile(dir.filePath(QStringLiteral("music/song.mp3"))).toEncoded());
    }

    void formatsByNameAndContentType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("format");

        QTest::newRow("m3u") << "/x/list.m3u" << QByteArray("audio/x-mpegurl") << int(PlaylistFileFormat::M3u);
        QTest::newRow("m3u8") << "list.M3U8" << QByteArray("application/vnd.apple.mpegurl; charset=utf-8")
                              << int(PlaylistFileFormat::M3u);
        QTest::newRow("pls") << "listen.pls" << QByteArray("audio/x-scpls") << int(PlaylistFileFormat::Pls);
        QTest::newRow("xspf") << "a.xspf" << QByteArray("application/xspf+xml") << int(PlaylistFileFormat::Xspf);
        QTest::newRow("asx") << "a.ASX" << QByteArray("audio/x-ms-asx") << int(PlaylistFileFormat::Asx);
        QTest::newRow("ram") << "a.ram" << QByteArray("audio/x-pn-realaudio") << int(PlaylistFileFormat::Ram);
        QTest::newRow("none") << "a.mp3" << QByteArray("audio/mpeg") << -1;
    }

    void formatsByNameAndContentType()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contentType);
        QFETCH(int, format);

        // The lambda turns an absent format into -1, so one integer column can compare both
        // lookups.
        const auto number = [](std::optional<PlaylistFileFormat> f) { return f ? int(*f) : -1; };
        QCOMPARE(number(PlaylistFormatOfName(name)), format);
        QCOMPARE(number(PlaylistFormatOfContentType(contentType)), format);
    }

    // The referrer and user agent a TV stream needs come with its entry in M3U, on the
    // "#EXTVLCOPT" lines before its link, wherever they stand among its other lines.
    void m3uOptionsGiveTheRequest_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<StreamRequest>>("requests");

        QTest::newRow("both, after the name")
            << QByteArray("#EXTM3U\n#EXTINF:-1,A\n#EXTVLCOPT:http-referrer=http://127.0.0.1/page\n"
                          "#EXTVLCOPT:http-user-agent=Agent/1.0 (X11)\nhttp://127.0.0.1/a\n")
            << QList<StreamRequest>{{"http://127.0.0.1/page", "Agent/1.0 (X11)"}};
        QTest::newRow("before the name, in capitals, with other options")
            << QByteArray("#EXTVLCOPT:HTTP-REFERRER=http://127.0.0.1/page\n#EXTVLCOPT:network-caching=1000\n"
                          "#EXTINF:-1,A\nhttp://127.0.0.1/a\n")
            << QList<StreamRequest>{{"http://127.0.0.1/page", {}}};
        // Options apply only to the next link, so b gets an empty request. The option after the
        // last link makes no station and, as the check below shows, is not an unread entry.
        QTest::newRow("only for the next link")
            << QByteArray("#EXTVLCOPT:http-user-agent=Agent\nhttp://127.0.0.1/a\nhttp://127.0.0.1/b\n"
                          "#EXTVLCOPT:http-referrer=http://127.0.0.1/left-over\n")
            << QList<StreamRequest>{{{}, "Agent"}, {}};
        // When an option is repeated, the later value wins, and its comma and query are kept
        // whole.
        QTest::newRow("the last of two, values kept whole")
            << QByteArray("#EXTVLCOPT:http-referrer=http://127.0.0.1/first\n"
                          "#EXTVLCOPT:http-referrer=http://127.0.0.1/?a=b,c\nhttp://127.0.0.1/a\n")
            << QList<StreamRequest>{{"http://127.0.0.1/?a=b,c", {}}};
    }

    void m3uOptionsGiveTheRequest()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<StreamRequest>, requests);
        const PlaylistReading reading = ReadPlaylistText(text, PlaylistFileFormat::M3u, Base);
        QList<StreamRequest> read;
        for (const PlaylistStation &station : reading.stations)
            read.append(station.request);
        QCOMPARE(read, requests);
        QCOMPARE(reading.entriesNotRead, 0);
    }

    // What the player writes reads back the same; only M3U has room for the requests.
    void exportsReadBack_data()
    {
        QTest::addColumn<PlaylistFileFormat>("format");
        QTest::addColumn<bool>("keepsRequests");
        QTest::newRow("m3u") << PlaylistFileFormat::M3u << true;
        QTest::newRow("pls") << PlaylistFileFormat::Pls << false;
        QTest::newRow("xspf") << PlaylistFileFormat::Xspf << false;
    }

    void exportsReadBack()
    {
        QFETCH(PlaylistFileFormat, format);
        QFETCH(bool, keepsRequests);
        // The second name and link use characters each format must escape or quote. The last
        // station carries a request, and rtsp shows a non-http scheme.
        const Stations stations{
            {"Plain", "http://127.0.0.1/live"},
            {"Comma, \"quotes\" = and ; <b>&amp; Caf\xc3\xa9", "http://127.0.0.1/?a=1,b=2&c=<3>"},
            {"rtsp://127.0.0.1/x.rm", "rtsp://127.0.0.1/x.rm"},
            {"TV", "https://127.0.0.1/tv.m3u8", {"http://127.0.0.1/player?x=1", "Agent/1.0 (X11; Linux)"}},
        };
        const QByteArray text = format == PlaylistFileFormat::M3u   ? M3uText(stations)
                                : format == PlaylistFileFormat::Pls ? PlsText(stations)
                                                                    : XspfText(stations);
        // An empty base means every entry must already be a whole link.
        const PlaylistReading reading = ReadPlaylistText(text, format, QUrl());
        QCOMPARE(stationsText(reading.stations), stationsText(stations));
        QCOMPARE(reading.entriesNotRead, 0);
        // Only M3U writes the last station's request back out; the other formats read it back as
        // an empty request.
        QCOMPARE(reading.stations.last().request, keepsRequests ? stations.last().request : StreamRequest());
        QCOMPARE(reading.stations.first().request, StreamRequest());
    }
};

QTEST_GUILESS_MAIN(TestPlaylistFiles)
#include "test_playlist_files.moc"
