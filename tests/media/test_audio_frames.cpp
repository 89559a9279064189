/*
 * Checks the search for the first confirmed frame start in MPEG audio and ADTS bytes, and the
 * choice of a demuxer when the bytes agree with the content type a station announced. Each test is
 * data-driven: a _data method builds rows from the frame fixtures with the expected result and
 * offset or demuxer, and its partner runs the function once per row. The rows expect a start to
 * count as found only when the frame's length leads to another header, so streams are cut inside
 * frames, led by false syncs or ended early.
 */
#include "AudioFrameFixtures.h"
#include "AudioFrames.h"

#include <QTest>

namespace {

// Bytes that hold an MP3 sync word with a valid header whose next "frame" is not one: a false
// start inside a frame's data.
QByteArray falseSync()
{
    QByteArray bytes(60, 0x11);
    // The header at offset 10 announces 417 bytes, which end at 427, inside the first real frame
    // appended at 60, where no header begins; so the row using it expects the start at 60.
    bytes.replace(10, 4, QByteArray("\xFF\xFB\x90\x44", 4));
    return bytes;
}

// A valid MPEG-1 layer II header of 384 kbit/s: a frame of 1,253 bytes, whose next header lies
// past the two real frames that follow it.
QByteArray mp3AfterLongFalseSync()
{
    // Four header bytes, then two 417-byte frames at offsets 4 and 421; the false start at 0
    // cannot be checked within these 838 bytes, yet the row expects the real start at 4.
    return QByteArray("\xFF\xFD\xE0\x00", 4) + repeated(mp3Frame(), 2);
}

// An ADTS header claiming the longest frame, 8,191 bytes: its next header lies past the bytes
// that the agreement looks at, and thirty real frames follow it.
QByteArray adtsAfterLongestFalseSync()
{
    // Seven header bytes, then thirty 371-byte frames from offset 7, 11,137 bytes in all.
    return adtsFrame(8191).first(7) + repeated(adtsFrame(), 30);
}

} // namespace

class TestAudioFrames : public QObject
{
    Q_OBJECT

private slots:
    void frameStart_data();
    void frameStart();
    void demuxerAgreedWithTheContentType_data();
    void demuxerAgreedWithTheContentType();
};

void TestAudioFrames::frameStart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("offset");
    // The enums travel as ints because the columns are declared as int.
    const int mpeg = int(AudioFrames::Kind::MpegAudio);
    const int adts = int(AudioFrames::Kind::Adts);
    const int found = int(AudioFrames::Search::Result::Found);
    const int needMore = int(AudioFrames::Search::Result::NeedMore);
    const QByteArray frames = repeated(mp3Frame(), 3);
    QTest::newRow("MP3 from its first byte") << mpeg << frames << found << 0;
    // Cutting at 300 leaves 117 bytes of the first 417-byte frame, so the next header sits at 417
    // - 300 = 117.
    QTest::newRow("MP3 joined inside a frame") << mpeg << frames.sliced(300) << found << 117;
    // Frames of 418, 417 and 418 bytes, so each header's own length must be taken to reach the
    // next one.
    QTest::newRow("MP3 frames of both lengths") << mpeg << (mp3Frame(true) + mp3Frame() + mp3Frame(true)) << found << 0;
    QTest::newRow("false sync before the frames") << mpeg << (falseSync() + frames) << found << 60;
    // The two bytes after the frame begin a sync word but not a whole header, so the start at 0
    // stays in doubt.
    QTest::newRow("one frame, the next not yet here") << mpeg << (mp3Frame() + QByteArray("\xFF\xFB", 2)) << needMore << 0;
    QTest::newRow("a frame whose length runs past the bytes") << mpeg << mp3Frame().first(200) << needMore << 0;
    // An offset of -1 means no candidate start at all, unlike the 0 in the rows above, where a
    // start is still in doubt.
    QTest::newRow("no sync at all") << mpeg << QByteArray(1000, 0x22) << needMore << -1;
    QTest::newRow("nothing") << mpeg << QByteArray() << needMore << -1;
    // The second header differs from the first frame's, so the two frames are not paired as one
    // stream.
    QTest::newRow("frames of another stream do not pair")
        << mpeg << (mp3Frame() + QByteArray("\xFF\xF3\x90\x44", 4) + QByteArray(400, 0)) << needMore << -1;
    QTest::newRow("ADTS from its first byte") << adts << repeated(adtsFrame(), 3) << found << 0;
    // 371 - 333 = 38 bytes remain of the first frame before the second header.
    QTest::newRow("ADTS joined inside a frame") << adts << repeated(adtsFrame(), 3).sliced(333) << found << 38;
    QTest::newRow("ADTS is not MPEG audio") << mpeg << repeated(adtsFrame(), 3) << needMore << -1;
    QTest::newRow("MPEG audio is not ADTS") << adts << frames << needMore << -1;
    // Each header claims 6 bytes, less than its own 7; the fixture still writes 7 bytes per frame,
    // and none of the 40 is expected to pair.
    QTest::newRow("ADTS frame shorter than its header") << adts << repeated(adtsFrame(6), 40) << needMore << -1;
    QTest::newRow("MP3 after a false sync whose next frame is not here")
        << mpeg << mp3AfterLongFalseSync() << found << 4;
    QTest::newRow("ADTS after a false sync claiming 8,191 bytes") << adts << adtsAfterLongestFalseSync() << found << 7;
    // Unlike the row with two real frames, the one frame at 4 has no successor to confirm it, so
    // the unconfirmed false start at 0 is what the offset names.
    QTest::newRow("a false sync whose next frame is not here, then one frame only")
        << mpeg << (QByteArray("\xFF\xFD\xE0\x00", 4) + mp3Frame()) << needMore << 0;
}

void TestAudioFrames::frameStart()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(int, offset);
    // Kind is rebuilt from its int column; only the result and offset are compared.
    const AudioFrames::Search search = AudioFrames::findFrameStart(AudioFrames::Kind(kind), bytes);
    QCOMPARE(int(search.result), result);
    QCOMPARE(search.offset, qsizetype(offset));
}

void TestAudioFrames::demuxerAgreedWithTheContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decided");
    QTest::addColumn<QByteArray>("demuxer");
    // Twelve frames make 5,004 bytes of MP3 and fourteen make 5,194 bytes of AAC.
    const QByteArray mp3 = repeated(mp3Frame(), 12);
    const QByteArray aac = repeated(adtsFrame(), 14);
    QTest::newRow("MP3 as announced") << QByteArray("audio/mpeg") << mp3 << true << QByteArray("mp3");
    QTest::newRow("type with parameters and capitals") << QByteArray("Audio/MPEG; charset=x") << mp3 << true
                                                       << QByteArray("mp3");
    QTest::newRow("AAC as announced") << QByteArray("audio/aacp") << aac << true << QByteArray("aac");
    QTest::newRow("a type of neither kind") << QByteArray("audio/ogg") << mp3 << true << QByteArray();
    QTest::newRow("no type") << QByteArray() << mp3 << true << QByteArray();
    // 2,000 bytes are expected to leave the verdict open, while the same stream in full, two rows
    // below, gives a decided but empty demuxer.
    QTest::newRow("announced MP3, sends AAC, few bytes yet") << QByteArray("audio/mpeg") << aac.first(2000) << false
                                                             << QByteArray();
    QTest::newRow("announced MP3, sends AAC") << QByteArray("audio/mpeg") << aac << true << QByteArray();
    QTest::newRow("announced AAC, sends MP3") << QByteArray("audio/aac") << mp3 << true << QByteArray();
    // 419 bytes hold one frame and two bytes of the next, too little to confirm a frame, so no
    // decision yet.
    QTest::newRow("first frame, the next one's start") << QByteArray("audio/mpeg") << mp3.first(419) << false
                                                       << QByteArray();
    QTest::newRow("MP3 after a false sync whose next frame is not here")
        << QByteArray("audio/mpeg") << mp3AfterLongFalseSync() << true << QByteArray("mp3");
    QTest::newRow("AAC after a false sync claiming 8,191 bytes")
        << QByteArray("audio/aac") << adtsAfterLongestFalseSync() << true << QByteArray("aac");
    // The false header is followed by zeros only; the row expects a decision with no demuxer
    // rather than waiting for the 8,191 bytes it claims.
    QTest::newRow("a false sync claiming 8,191 bytes and nothing else")
        << QByteArray("audio/aac") << (adtsFrame(8191).first(7) + QByteArray(5000, 0)) << true << QByteArray();
}

void TestAudioFrames::demuxerAgreedWithTheContentType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decided);
    QFETCH(QByteArray, demuxer);
    const std::optional<QByteArray> agreed = AudioFrames::agreedDemuxer(contentType, bytes);
    // No value means more bytes are needed; a value that is empty, as in the mismatch rows, means
    // a decision that agreed on no demuxer.
    QCOMPARE(agreed.has_value(), decided);
    if (decided)
        QCOMPARE(*agreed, demuxer);
}

QTEST_GUILESS_MAIN(TestAudioFrames)
#include "test_audio_frames.moc"
