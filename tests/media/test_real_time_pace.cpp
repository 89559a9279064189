#include "AudioFrameFixtures.h"
#include "RealTimePace.h"

#include <QTest>

Q_DECLARE_METATYPE(AudioFrames::Kind)

namespace {

constexpr qint64 LeadMs = 3000;
// The most of a ring of 192 KiB in three seconds.
constexpr qint64 MostBytesPerSecond = 65536;

// Each MP3 frame of 44.1 kHz holds 1,152 samples and each ADTS frame 1,024: 441 of them are
// 11.52 and 10.24 seconds of sound.
constexpr int FramesOfWholeMilliseconds = 441;

QList<QByteArray> inPieces(const QByteArray &bytes, qsizetype pieceSize)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        pieces.append(bytes.mid(at, pieceSize));
    return pieces;
}

} // namespace

// How long a station kept ready waits before it reads more: the sound it got, by its frames'
// own time, against the time since its first byte and the lead it may have.
class TestRealTimePace : public QObject
{
    Q_OBJECT

private slots:
    void waitsForRealTime_data()
    {
        QTest::addColumn<AudioFrames::Kind>("kind");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<qint64>("waitMs");
        const auto mpeg = AudioFrames::Kind::MpegAudio;
        const auto adts = AudioFrames::Kind::Adts;
        const QByteArray mp3 = repeated(mp3Frame(), FramesOfWholeMilliseconds);
        const QByteArray aac = repeated(adtsFrame(), FramesOfWholeMilliseconds);
        QTest::newRow("nothing came yet") << mpeg << QList<QByteArray>() << qint64(0) << qint64(0);
        QTest::newRow("within the lead") << mpeg << QList<QByteArray>{mp3.first(417 * 100)} << qint64(0) << qint64(0);
        QTest::newRow("MP3 past the lead") << mpeg << QList<QByteArray>{mp3} << qint64(0) << qint64(8520);
        QTest::newRow("real time catches up") << mpeg << QList<QByteArray>{mp3} << qint64(5000) << qint64(3520);
        QTest::newRow("caught up") << mpeg << QList<QByteArray>{mp3} << qint64(9000) << qint64(0);
        QTest::newRow("frames of both lengths")
            << mpeg << QList<QByteArray>{repeated(mp3Frame(true) + mp3Frame(), 147) + repeated(mp3Frame(), 147)}
            << qint64(0) << qint64(8520);
        QTest::newRow("headers cut between pieces") << mpeg << inPieces(mp3, 3) << qint64(0) << qint64(8520);
        // 328 bytes before the first frame, at the most bytes a second: 5 ms.
        QTest::newRow("joined inside a frame")
            << mpeg << QList<QByteArray>{mp3Frame().sliced(89) + mp3} << qint64(0) << qint64(8525);
        QTest::newRow("bytes between frames at the last frame's rate")
            << mpeg << QList<QByteArray>{mp3.first(417 * 421) + QByteArray(417 * 10, 0) + mp3.first(417 * 10)}
            << qint64(0) << qint64(8520);
        QTest::newRow("ADTS") << adts << QList<QByteArray>{aac} << qint64(0) << qint64(7240);
        QTest::newRow("no frames: at the most bytes a second")
            << mpeg << QList<QByteArray>{QByteArray(MostBytesPerSecond * 10, 0x11)} << qint64(0) << qint64(7000);
        QTest::newRow("a kind without frames: at the most bytes a second")
            << AudioFrames::Kind::Unknown << QList<QByteArray>{repeated(mp3Frame(), 800).first(MostBytesPerSecond * 5)} << qint64(0)
            << qint64(2000);
        // 8,191 bytes for 1,024 samples at 44.1 kHz would be 352,760 bytes a second; 80 of them
        // at the most are 9,999 ms.
        QTest::newRow("frames claiming more than the most count as the most")
            << adts << QList<QByteArray>{repeated(adtsFrame(8191), 80)} << qint64(0) << qint64(6999);
    }

    void waitsForRealTime()
    {
        QFETCH(AudioFrames::Kind, kind);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(qint64, nowMs);
        QFETCH(qint64, waitMs);
        qint64 now = 0;
        RealTimePace pace(kind, LeadMs, MostBytesPerSecond, [&now] { return now; });
        for (const QByteArray &piece : pieces)
            pace.received(piece);
        now = nowMs;
        QCOMPARE(pace.waitMs(), waitMs);
    }

    // Real time counts from the first sound, not from the pace's making.
    void realTimeStartsWithTheFirstSound()
    {
        qint64 now = 60000;
        RealTimePace pace(AudioFrames::Kind::Adts, LeadMs, MostBytesPerSecond, [&now] { return now; });
        now = 90000;
        pace.received(repeated(adtsFrame(), FramesOfWholeMilliseconds));
        now = 92000;
        QCOMPARE(pace.waitMs(), qint64(5240));
    }
};

QTEST_GUILESS_MAIN(TestRealTimePace)
#include "test_real_time_pace.moc"
