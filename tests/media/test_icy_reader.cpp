/*
 * Tests, on bytes and header lines built here, how IcyReader separates sound from metadata blocks
 * and parses the metadata interval and stream titles, how StreamResponse classifies a station's
 * response head, and how LiveEndPolicy chooses between reconnecting and ending. block and
 * readInPieces build a stream and feed it to one reader in fixed-size pieces, collecting the
 * sound, the blocks and where each block fell in the sound; responseOf feeds header lines to a
 * response. Each test is data-driven, a _data method giving the rows its partner runs.
 */
#include "IcyReader.h"
#include "LiveEndPolicy.h"
#include "StreamResponse.h"

#include <QTest>

namespace {

// A metadata block as a server sends it: its length byte, the text, zeros to whole 16 bytes.
QByteArray block(const QByteArray &text)
{
    QByteArray padded = text;
    // Rounds up to whole 16 bytes: a 20-byte title pads to 32, so its length byte is 2; empty text
    // stays empty and gives a length byte of 0.
    padded.resize((text.size() + 15) / 16 * 16, '\0');
    // The length byte counts 16-byte units: a 4,080-byte text gives 255, the largest value one
    // byte holds.
    return char(padded.size() / 16) + padded;
}

// What a reader made of a stream given to it in pieces of one size: the sound, and each
// metadata block with the length of the sound before it.
struct ReadStream {
    QByteArray sound;
    QList<QByteArray> blocks;
    // blockPlaces[i] is the size of the sound read before blocks[i] arrived.
    QList<qsizetype> blockPlaces;
};

ReadStream readInPieces(IcyReader &reader, const QByteArray &stream, qsizetype pieceSize)
{
    ReadStream read;
    // The last piece is shorter when the stream size is not a multiple of pieceSize; the reader
    // keeps its place across calls, so length bytes and blocks split between pieces must still
    // come out whole.
    for (qsizetype offset = 0; offset < stream.size(); offset += pieceSize) {
        reader.read(
            QByteArrayView(stream).sliced(offset, qMin(pieceSize, stream.size() - offset)),
            [&](QByteArrayView sound) { read.sound += sound; },
            [&](const QByteArray &block) {
                read.blocks << block;
                // Taken when the callback fires, so it relies on the reader handing over all sound
                // before a block ahead of that block.
                read.blockPlaces << read.sound.size();
            });
    }
    return read;
}

StreamResponse responseOf(const QList<QByteArray> &lines)
{
    StreamResponse response;
    for (const QByteArray &line : lines)
        response.addLine(line + "\r\n");
    // Each line gets CRLF and an empty line ends the head; an empty string in the list ends an
    // earlier head, as in the redirect row.
    response.addLine("\r\n");
    return response;
}

} // namespace

// The reading of a station's response and of the metadata in its stream, on bytes made here.
class TestIcyReader : public QObject
{
    Q_OBJECT

private slots:
    void metadataIsTakenOutInAnyPieces_data();
    void metadataIsTakenOutInAnyPieces();
    void intervalsOutOfBoundsReadSoundOnly_data();
    void intervalsOutOfBoundsReadSoundOnly();
    void titlesAreFoundInTheirBlock_data();
    void titlesAreFoundInTheirBlock();
    void responseTellsWhoReadsTheStream_data();
    void responseTellsWhoReadsTheStream();
    void shortEndsStopTheStation_data();
    void shortEndsStopTheStation();
};

void TestIcyReader::metadataIsTakenOutInAnyPieces_data()
{
    QTest::addColumn<QByteArray>("metadata");
    // An empty text makes a length byte of 0, which is expected to yield no block.
    QTest::newRow("no change") << QByteArray();
    QTest::newRow("title") << QByteArray("StreamTitle='A - B';");
    // The longest block a length byte can announce.
    QTest::newRow("4080 bytes") << ("StreamTitle='" + QByteArray(4080 - 15, 'x') + "';");
}

void TestIcyReader::metadataIsTakenOutInAnyPieces()
{
    QFETCH(QByteArray, metadata);
    const qint64 interval = 100;
    QByteArray sound;
    QByteArray stream;
    // Five intervals of 100 bytes, each of its own letter and each followed by the block, so a
    // misplaced byte shows in the sound.
    for (int i = 0; i < 5; ++i) {
        const QByteArray part(interval, char('a' + i));
        sound += part;
        stream += part + block(metadata);
    }
    const QList<qsizetype> everyInterval{interval, 2 * interval, 3 * interval, 4 * interval, 5 * interval};
    // Pieces of 1 and 7 split length bytes and blocks, 100 first ends just before the first length
    // byte and 101 just after it, and the last size gives the whole stream in one piece.
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(100), qsizetype(101), stream.size()}) {
        // A fresh reader for each piece size, since a reader carries its place in the stream.
        IcyReader reader(interval);
        const ReadStream read = readInPieces(reader, stream, pieceSize);
        QCOMPARE(read.sound, sound);
        QCOMPARE(read.blocks, metadata.isEmpty() ? QList<QByteArray>() : QList<QByteArray>(5, metadata));
        // A title names the sound after its block, so a recording splits there.
        QCOMPARE(read.blockPlaces, metadata.isEmpty() ? QList<qsizetype>() : everyInterval);
    }
}

void TestIcyReader::intervalsOutOfBoundsReadSoundOnly_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("interval");
    // Spaces around the number are accepted; every row below is expected to give 0.
    QTest::newRow("usual") << QByteArray(" 16000 ") << qint64(16000);
    QTest::newRow("zero") << QByteArray("0") << qint64(0);
    QTest::newRow("negative") << QByteArray("-8192") << qint64(0);
    QTest::newRow("not a number") << QByteArray("8k") << qint64(0);
    // Overflows qint64; it is expected to give 0, not a wrapped value.
    QTest::newRow("absurd") << QByteArray("99999999999999999999") << qint64(0);
    QTest::newRow("above the bound") << QByteArray::number(IcyReader::MaxMetaInterval + 1) << qint64(0);
}

void TestIcyReader::intervalsOutOfBoundsReadSoundOnly()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, interval);
    QCOMPARE(IcyReader::metaInterval(header), interval);
    // Only the rows giving 0 go on to read a stream.
    if (interval != 0)
        return;
    IcyReader reader(interval);
    // With interval 0 the first byte would pass for a length byte of 2 before a title, yet all 13
    // bytes, in pieces of 5, 5 and 3, are expected back as sound.
    const ReadStream read = readInPieces(reader, "\x02StreamTitle", 5);
    QCOMPARE(read.sound, QByteArray("\x02StreamTitle"));
    QVERIFY(read.blocks.isEmpty());
}

void TestIcyReader::titlesAreFoundInTheirBlock_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<bool>("found");
    // The title ends at the quote and semicolon before StreamUrl.
    QTest::newRow("with a link after it") << QByteArray("StreamTitle='A - B';StreamUrl='http://x/';") << QByteArray("A - B") << true;
    // Here the first quote and semicolon is followed by more of the title, so it is not taken as
    // the end.
    QTest::newRow("quote and semicolon inside") << QByteArray("StreamTitle='It';s Rock 'n' Roll';") << QByteArray("It';s Rock 'n' Roll") << true;
    // A title cut off before its closing quote is still found.
    QTest::newRow("no closing quote") << QByteArray("StreamTitle='Cut off") << QByteArray("Cut off") << true;
    QTest::newRow("closing quote only") << QByteArray("StreamTitle='Cut off'") << QByteArray("Cut off") << true;
    // An empty title is found, which differs from finding no title.
    QTest::newRow("empty") << QByteArray("StreamTitle='';") << QByteArray() << true;
    QTest::newRow("none") << QByteArray("StreamUrl='http://x/';") << QByteArray() << false;
    // A StreamTitle key inside another key's quoted value is not taken.
    QTest::newRow("only inside another value") << QByteArray("StreamUrl='StreamTitle='x';';") << QByteArray() << false;
}

void TestIcyReader::titlesAreFoundInTheirBlock()
{
    QFETCH(QByteArray, metadata);
    QFETCH(QByteArray, title);
    QFETCH(bool, found);
    const std::optional<QByteArray> read = IcyReader::streamTitle(metadata);
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, title);
}

void TestIcyReader::responseTellsWhoReadsTheStream_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<StreamResponse::Kind>("kind");
    QTest::addColumn<bool>("declaresLive");
    using Kind = StreamResponse::Kind;
    // The ICY status line alone marks the station as declared live.
    QTest::newRow("shoutcast") << QList<QByteArray>{"ICY 200 OK", "icy-metaint: 8192", "content-type: audio/mpeg"}
                               << Kind::Live << true;
    QTest::newRow("icecast") << QList<QByteArray>{"HTTP/1.0 200 OK", "Content-Type: audio/ogg", "Server: Icecast 2.4.4"}
                             << Kind::Live << true;
    // Audio without a Content-Length is read as live, but nothing in it declares so.
    QTest::newRow("plain audio without a length") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: audio/mpeg"}
                                                  << Kind::Live << false;
    QTest::newRow("chunked aac+") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: audio/aacp",
                                                      "Transfer-Encoding: chunked"}
                                  << Kind::Live << true;
    // A known Content-Length makes the stream a handed-over one, not live.
    QTest::newRow("file of known length") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: audio/mpeg",
                                                               "Content-Length: 48000"}
                                          << Kind::HandOver << false;
    QTest::newRow("hls") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: application/vnd.apple.mpegurl"}
                         << Kind::HandOver << false;
    QTest::newRow("playlist") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: audio/x-scpls; charset=utf-8"}
                              << Kind::HandOver << false;
    QTest::newRow("page") << QList<QByteArray>{"HTTP/1.1 200 OK", "Content-Type: text/html"} << Kind::HandOver << false;
    QTest::newRow("not found") << QList<QByteArray>{"HTTP/1.1 404 Not Found", "Content-Type: text/html"}
                               << Kind::Refused << false;
    // The redirect's head is followed by the head of where it led.
    QTest::newRow("redirect") << QList<QByteArray>{"HTTP/1.1 302 Found", "Location: /live", "icy-name: x", "",
                                                   "HTTP/1.1 200 OK", "Content-Type: audio/mpeg"}
                              << Kind::Live << false;
    // Only the head after the redirect counts, so icy-name in the 302 head declares nothing in the
    // row above; a 302 head with nothing after it stays Pending.
    QTest::newRow("redirect not followed") << QList<QByteArray>{"HTTP/1.1 302 Found"} << Kind::Pending << false;
}

void TestIcyReader::responseTellsWhoReadsTheStream()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(StreamResponse::Kind, kind);
    QFETCH(bool, declaresLive);
    const StreamResponse response = responseOf(lines);
    QCOMPARE(response.kind(), kind);
    QCOMPARE(response.declaresLive(), declaresLive);
    // The refusal text is checked only in the one Refused row, the 404.
    if (kind == StreamResponse::Kind::Refused)
        QCOMPARE(response.refusal(), QStringLiteral("HTTP error 404 Not Found"));
}

void TestIcyReader::shortEndsStopTheStation_data()
{
    QTest::addColumn<bool>("declaredLive");
    QTest::addColumn<QList<qint64>>("cleanEndsAfterMs");
    QTest::addColumn<int>("reconnects");
    // A clean end after 3 s with no sign of a station ends at once.
    QTest::newRow("clip without a sign of a station") << false << QList<qint64>{3000} << 0;
    // Forty seconds of play earn one reconnect; the 3 s end after it does not.
    QTest::newRow("long play without a sign") << false << QList<qint64>{40000, 3000} << 1;
    // A declared station reconnects twice and ends on its third short end.
    QTest::newRow("station ending short three times") << true << QList<qint64>{1000, 1000, 1000} << 2;
    // The 40 s play resets the count of short ends: two reconnects before it, one for it and two
    // after make 5, and the sixth end stops the station.
    QTest::newRow("long play between short ends") << true << QList<qint64>{1000, 1000, 40000, 1000, 1000, 1000} << 5;
}

void TestIcyReader::shortEndsStopTheStation()
{
    QFETCH(bool, declaredLive);
    QFETCH(QList<qint64>, cleanEndsAfterMs);
    QFETCH(int, reconnects);
    // One policy per row, whose count of short ends carries from one call to the next.
    LiveEndPolicy policy(declaredLive);
    int reconnected = 0;
    for (const qint64 playedMs : cleanEndsAfterMs) {
        // true marks a clean end; the loop stops at the first End.
        if (policy.afterInterruption(true, playedMs) == LiveEndPolicy::Decision::End)
            break;
        ++reconnected;
    }
    QCOMPARE(reconnected, reconnects);
    // Every row's loop has reached End, yet an interruption that is not a clean end, even after 0
    // ms of play, is still expected to reconnect.
    QCOMPARE(policy.afterInterruption(false, 0), LiveEndPolicy::Decision::Reconnect);
}

QTEST_GUILESS_MAIN(TestIcyReader)
#include "test_icy_reader.moc"
