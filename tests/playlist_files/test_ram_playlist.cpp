/*
 * Checks the RAM playlist helpers: decodeRamPlaylist turns a file's bytes into the stream links it
 * lists, and isDownloadableRamPlaylist decides whether a link names such a file to fetch over the
 * web. Both are driven by data tables in which each row gives an input and the expected result,
 * compared whole.
 */
#include "RamPlaylist.h"

#include <QTest>

class TestRamPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void decodesStreamLinks_data();
    void decodesStreamLinks();
    void choosesLinksToDownload_data();
    void choosesLinksToDownload();
};

void TestRamPlaylist::decodesStreamLinks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("links");

    QTest::newRow("one link") << QByteArray("rtsp://media.example/live.rm\n")
                              << QByteArrayList{"rtsp://media.example/live.rm"};
    QTest::newRow("no final line end") << QByteArray("http://media.example/a.rm")
                                       << QByteArrayList{"http://media.example/a.rm"};
    // Line ends may be CR LF; blank and whitespace-only lines yield nothing.
    QTest::newRow("CR LF and blank lines")
        << QByteArray("\r\nrtsp://a.example/1.rm\r\n\r\n  \r\nhttp://b.example/2.rm\r\n")
        << QByteArrayList{"rtsp://a.example/1.rm", "http://b.example/2.rm"};
    // A lone CR also ends a line.
    QTest::newRow("CR alone") << QByteArray("rtsp://a.example/one.rm\rhttp://b.example/two.rm\r")
                              << QByteArrayList{"rtsp://a.example/one.rm", "http://b.example/two.rm"};
    // Comment lines and the stop marker are recognised with CR-only line ends too, so only the
    // link between them is kept.
    QTest::newRow("CR alone, stop and comment") << QByteArray("# list\rrtsp://a.example/1.rm\r--stop--\rhttp://b.example/2.rm")
                                                << QByteArrayList{"rtsp://a.example/1.rm"};
    QTest::newRow("comments skipped") << QByteArray("# station list\nrtsp://a.example/1.rm\n#rtsp://old.example/x.rm\n")
                                      << QByteArrayList{"rtsp://a.example/1.rm"};
    // Everything after a --stop-- line is ignored, even valid links.
    QTest::newRow("stop ends the list")
        << QByteArray("rtsp://a.example/1.rm\n--stop--\nrtsp://b.example/2.rm\n")
        << QByteArrayList{"rtsp://a.example/1.rm"};
    QTest::newRow("stop with CR") << QByteArray("rtsp://a.example/1.rm\r\n--stop--\r\nhttp://b.example/2.rm\r\n")
                                  << QByteArrayList{"rtsp://a.example/1.rm"};
    QTest::newRow("surrounding blanks") << QByteArray("   http://a.example/1.rm \t\n")
                                        << QByteArrayList{"http://a.example/1.rm"};
    // Only http, https and rtsp links are kept: markup, bare file names and ftp links are dropped.
    QTest::newRow("other text ignored") << QByteArray("<html>\nfile.rm\nftp://a.example/x.rm\nhttps://b.example/y.rm\n")
                                        << QByteArrayList{"https://b.example/y.rm"};
    QTest::newRow("scheme in capitals") << QByteArray("RTSP://a.example/1.rm\n") << QByteArrayList{"RTSP://a.example/1.rm"};
    // A leading UTF-8 byte order mark is skipped before the first link.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFrtsp://a.example/1.rm\n")
                                     << QByteArrayList{"rtsp://a.example/1.rm"};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    // The explicit length 6 keeps the NUL bytes in the array; binary input yields no links.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\n\x00", 6) << QByteArrayList{};
}

void TestRamPlaylist::decodesStreamLinks()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, links);
    QCOMPARE(decodeRamPlaylist(text), links);
}

void TestRamPlaylist::choosesLinksToDownload_data()
{
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<bool>("download");

    // Only http or https links whose path ends in .ram, in any case, are downloaded; a query after
    // the path does not hide the extension.
    QTest::newRow("http") << QByteArray("http://media.example/show.ram") << true;
    QTest::newRow("https with query") << QByteArray("https://media.example/show.ram?id=4") << true;
    QTest::newRow("capital extension") << QByteArray("http://media.example/SHOW.RAM") << true;
    // An rtsp link is not downloaded even with a .ram path.
    QTest::newRow("rtsp") << QByteArray("rtsp://media.example/show.ram") << false;
    QTest::newRow("local file") << QByteArray("/home/user/show.ram") << false;
    QTest::newRow("file url") << QByteArray("file:///home/user/show.ram") << false;
    // The extension counts only at the end of the path, so .ram in the host name is not enough.
    QTest::newRow(".ram in the host") << QByteArray("http://radio.ramfm.example/live") << false;
    QTest::newRow(".rm stream") << QByteArray("http://media.example/show.rm") << false;
    // A bare name with no scheme is not a link.
    QTest::newRow("not a link") << QByteArray("show.ram") << false;
}

void TestRamPlaylist::choosesLinksToDownload()
{
    QFETCH(QByteArray, link);
    QFETCH(bool, download);
    QCOMPARE(isDownloadableRamPlaylist(link), download);
}

QTEST_GUILESS_MAIN(TestRamPlaylist)
#include "test_ram_playlist.moc"
