/*
 * Checks CheckOutsideLink, which sorts a pasted link or path into Stream, Playlist or Refused,
 * resolving relative paths against the directory passed as its second argument. Accepted rows
 * compare the kind and the link it rewrites; a format is present only for playlists. Refused rows
 * look for a phrase in the refusal text.
 */
#include "OutsideLink.h"

#include <QDir>
#include <QTest>
#include <QUrl>

// Registering the enum lets it be used as a QTest data column type.
Q_DECLARE_METATYPE(OutsideLink::Kind)

// Links and paths from outside the catalogue: what the player plays, what it reads as a
// playlist first, and what it refuses.
class TestOutsideLinks : public QObject
{
    Q_OBJECT

private slots:
    void takenIn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<OutsideLink::Kind>("kind");
        QTest::addColumn<QByteArray>("link");

        using Kind = OutsideLink::Kind;
        QTest::newRow("http stream") << QByteArray("http://127.0.0.1:8000/a.mp3") << Kind::Stream
                                     << QByteArray("http://127.0.0.1:8000/a.mp3");
        QTest::newRow("blanks around") << QByteArray(" https://127.0.0.1/live \r\n") << Kind::Stream
                                       << QByteArray("https://127.0.0.1/live");
        // icy and icyx links become http, and this row together with the next shows the scheme is
        // matched in any case.
        QTest::newRow("icy is http") << QByteArray("icy://127.0.0.1:8000/") << Kind::Stream
                                     << QByteArray("http://127.0.0.1:8000/");
        QTest::newRow("icyx is http") << QByteArray("ICYX://127.0.0.1/x") << Kind::Stream
                                      << QByteArray("http://127.0.0.1/x");
        // These streaming schemes are accepted and their links are kept unchanged.
        for (const char *scheme : {"mms", "mmsh", "rtsp", "rtmp"}) {
            const QByteArray link = QByteArray(scheme) + "://127.0.0.1/s";
            QTest::newRow(scheme) << link << Kind::Stream << link;
        }
        // A remote link counts as a playlist by its path's ending, even with a query string after
        // it.
        QTest::newRow("remote pls") << QByteArray("http://127.0.0.1/listen.pls?id=3") << Kind::Playlist
                                    << QByteArray("http://127.0.0.1/listen.pls?id=3");
        QTest::newRow("remote m3u8") << QByteArray("https://127.0.0.1/tv/index.m3u8") << Kind::Playlist
                                     << QByteArray("https://127.0.0.1/tv/index.m3u8");
        // A .ram link stays a Stream, and so does an rtsp link ending in .pls in the next row.
        QTest::newRow("remote ram goes to the RealPlayer side") << QByteArray("http://127.0.0.1/a.ram") << Kind::Stream
                                                                << QByteArray("http://127.0.0.1/a.ram");
        QTest::newRow("rtsp link ending in pls is a stream") << QByteArray("rtsp://127.0.0.1/a.pls") << Kind::Stream
                                                             << QByteArray("rtsp://127.0.0.1/a.pls");
        // A path becomes a file link, with its blank percent-encoded as %20.
        QTest::newRow("absolute media path") << QByteArray("/music/a b.ogg") << Kind::Stream
                                             << QByteArray("file:///music/a%20b.ogg");
        // Relative paths resolve against "/home/listener", given below, and the XSPF ending is
        // matched in upper case.
        QTest::newRow("relative playlist path") << QByteArray("lists/x.XSPF") << Kind::Playlist
                                                << QByteArray("file:///home/listener/lists/x.XSPF");
        QTest::newRow("file link of a playlist") << QByteArray("file:///tmp/list.pls") << Kind::Playlist
                                                 << QByteArray("file:///tmp/list.pls");
        QTest::newRow("file link of media") << QByteArray("file:///tmp/song.flac") << Kind::Stream
                                            << QByteArray("file:///tmp/song.flac");
    }

    void takenIn()
    {
        QFETCH(QByteArray, text);
        QFETCH(OutsideLink::Kind, kind);
        QFETCH(QByteArray, link);

        const OutsideLink checked = CheckOutsideLink(text, QStringLiteral("/home/listener"));
        QVERIFY2(checked.refusal.isEmpty(), qPrintable(checked.refusal));
        QCOMPARE(checked.kind, kind);
        QCOMPARE(checked.link, link);
        // A format is set exactly for Playlist results, never for streams.
        QCOMPARE(checked.format.has_value(), kind == OutsideLink::Kind::Playlist);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");

        QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << "does not play javascript: links";
        QTest::newRow("data") << QByteArray("data:audio/mp3;base64,AAAA") << "does not play data: links";
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/a.mp3") << "does not play ftp: links";
        // Control characters anywhere are refused, including a line break and, in the later row,
        // the delete character 0x7f.
        QTest::newRow("control character") << QByteArray("http://127.0.0.1/a\x01.mp3") << "control characters";
        QTest::newRow("line break inside") << QByteArray("http://127.0.0.1/a\nhttp://127.0.0.1/b")
                                           << "control characters";
        QTest::newRow("delete character") << QByteArray("http://127.0.0.1/\x7f") << "control characters";
        QTest::newRow("file that is no media") << QByteArray("file:///etc/passwd") << "not a media or playlist file";
        QTest::newRow("path that is no media") << QByteArray("/home/me/.ssh/id_rsa") << "not a media or playlist file";
        // A file link that names a host is refused as not being on this computer.
        QTest::newRow("remote file link") << QByteArray("file://127.0.0.1/a.mp3") << "no file on this computer";
        QTest::newRow("no host") << QByteArray("http:///a.mp3") << "no server";
        // Text that is only blanks counts as empty.
        QTest::newRow("empty") << QByteArray("  ") << "empty";
    }

    void refused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);

        // The temporary directory is passed only as the base argument; no row here depends on it.
        const OutsideLink checked = CheckOutsideLink(text, QDir::tempPath());
        QCOMPARE(checked.kind, OutsideLink::Kind::Refused);
        QVERIFY2(checked.refusal.contains(reason), qPrintable(checked.refusal));
    }
};

QTEST_GUILESS_MAIN(TestOutsideLinks)
#include "test_outside_links.moc"
