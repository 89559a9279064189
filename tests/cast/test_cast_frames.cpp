/*
 * Checks CastFrames' encoding and decoding, and CastFrameReader's putting together of frames,
 * against bytes built by hand. A frame is a four-byte big-endian length followed by a protobuf
 * CastMessage body. lengthOf builds that prefix, and message wraps a payload with fixed sender,
 * receiver and namespace. The reader is fed a stream piece by piece and must give back whole
 * messages. On a broken stream it must return false, keep nothing and stay broken for any later
 * input.
 */
#include "CastMessage.h"

#include <QTest>
#include <QtEndian>

namespace {

CastMessage message(const QByteArray &payload)
{
    return {"sender-0", "receiver-0", "urn:x-cast:com.google.cast.receiver", payload};
}

// Big-endian, in the order the frame's length prefix is written.
QByteArray lengthOf(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

} // namespace

// CastV2's framing and its CastMessage protobuf, on bytes made here.
class TestCastFrames : public QObject
{
    Q_OBJECT

private slots:
    void theWireFormatIsTheProtobufOne();
    void framesReadBackInAnyPieces_data();
    void framesReadBackInAnyPieces();
    void unknownFieldsArePassedOver();
    void brokenStreamsStopTheReading_data();
    void brokenStreamsStopTheReading();
};

// The bytes of a CONNECT as cast_channel.proto encodes it: field 1 (varint 0), fields 2 to 4
// (strings), field 5 (varint 0, STRING), field 6 (the JSON).
void TestCastFrames::theWireFormatIsTheProtobufOne()
{
    const QByteArray frame = CastFrames::encode({"s", "r", "n", "{}"});
    const QByteArray body = QByteArray("\x08\x00", 2) + "\x12\x01s" + "\x1a\x01r" + "\x22\x01n" + QByteArray("\x28\x00", 2)
        + "\x32\x02{}";
    QCOMPARE(frame, lengthOf(quint32(body.size())) + body);
}

void TestCastFrames::framesReadBackInAnyPieces_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("whole") << 1000000;
    // Pieces of 1, 3 and 5 bytes split the four-byte length prefix itself, 4 lines up with it, and
    // 17 and 300 cut through the bodies.
    for (const int size : {1, 3, 4, 5, 17, 300})
        QTest::addRow("pieces of %d", size) << size;
}

void TestCastFrames::framesReadBackInAnyPieces()
{
    QFETCH(int, pieceSize);
    // The 35000-byte payload makes frames longer than most pieces, and the empty payload checks a
    // frame with no text at all.
    const QList<CastMessage> sent{message("{\"type\":\"PING\"}"), message(QByteArray(70000 / 2, 'x')),
                                  message("{\"type\":\"LAUNCH\",\"appId\":\"CC1AD845\",\"requestId\":1}"), message({})};
    QByteArray stream;
    for (const CastMessage &one : sent)
        stream += CastFrames::encode(one);
    CastFrameReader reader;
    QList<CastMessage> read;
    // Every piece must be accepted. qMin keeps the last piece inside the stream.
    for (qsizetype at = 0; at < stream.size(); at += pieceSize)
        QVERIFY(reader.read(QByteArrayView(stream).sliced(at, qMin<qsizetype>(pieceSize, stream.size() - at)), read));
    QCOMPARE(read, sent);
}

void TestCastFrames::unknownFieldsArePassedOver()
{
    // payload_binary (7), a fixed 32 and a fixed 64 field of a later version, then the text.
    const QByteArray body = QByteArray("\x12\x01s\x3a\x03\x01\x02\x03", 8) + QByteArray("\x45\x01\x02\x03\x04", 5)
        + QByteArray("\x49\x01\x02\x03\x04\x05\x06\x07\x08", 9) + "\x32\x02{}" + QByteArray("\x28\x01", 2);
    // decode takes a body without its length prefix. The unknown fields must be skipped, and the
    // fields after them still read.
    const std::optional<CastMessage> decoded = CastFrames::decode(body);
    QVERIFY(decoded);
    QCOMPARE(decoded->sourceId, QByteArray("s"));
    QCOMPARE(decoded->payload, QByteArray("{}"));
    QVERIFY(decoded->binary);
}

void TestCastFrames::brokenStreamsStopTheReading_data()
{
    QTest::addColumn<QByteArray>("stream");
    // Each row breaks the stream in the way its name says. The first two must fail on the length
    // prefix alone, since the body that follows is shorter than announced or missing.
    QTest::newRow("a frame larger than any message") << lengthOf(CastFrames::MaxMessageBytes + 1) + QByteArray(100, 'x');
    QTest::newRow("four gigabytes announced") << lengthOf(0xffffffff);
    QTest::newRow("a string running past the message") << lengthOf(3) + "\x12\x7fs";
    QTest::newRow("a varint without end") << lengthOf(11) + QByteArray(11, '\xff');
    QTest::newRow("a group") << lengthOf(2) + QByteArray("\x0b\x0c", 2);
    QTest::newRow("a fixed field cut short") << lengthOf(3) + QByteArray("\x45\x01\x02", 3);
}

void TestCastFrames::brokenStreamsStopTheReading()
{
    QFETCH(QByteArray, stream);
    CastFrameReader reader;
    QList<CastMessage> read;
    QVERIFY(!reader.read(stream, read));
    QVERIFY(read.isEmpty());
    QVERIFY(reader.isBroken());
    // Once broken, even a valid frame is refused and yields nothing, so a broken reader has to be
    // replaced.
    QVERIFY(!reader.read(CastFrames::encode(message("{}")), read));
    QVERIFY(read.isEmpty());
}

QTEST_GUILESS_MAIN(TestCastFrames)
#include "test_cast_frames.moc"
