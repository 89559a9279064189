/*
 * Feeds a SoundRing timed pieces of MPEG audio and ADTS frames, with a clock the test moves to
 * each arrival. It checks that the byte bound holds after every append, and what fromFrameStart
 * returns for each row's frame kind.
 */
#include "AudioFrameFixtures.h"
#include "SoundRing.h"

#include <QTest>

// QFETCH of the kind column needs the enum registered as a metatype.
Q_DECLARE_METATYPE(AudioFrames::Kind)

namespace {

// Pieces of sound, each with the millisecond it arrived at.
using Arrivals = QList<std::pair<qint64, QByteArray>>;

} // namespace

// The ring of a station kept ready: the newest sound only, within its time and its bytes, and
// given out from a place a decoder can start at.
class TestSoundRing : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNewestFromAFrameStart_data()
    {
        QTest::addColumn<Arrivals>("arrivals");
        QTest::addColumn<qsizetype>("maxBytes");
        QTest::addColumn<AudioFrames::Kind>("kind");
        QTest::addColumn<QByteArray>("expected");
        // Whole frames told apart by their fill byte, so a result shows which frames survived;
        // every expected value is made of these and their slices.
        const QByteArray a = mp3Frame(false, 'a');
        const QByteArray b = mp3Frame(false, 'b');
        const QByteArray c = mp3Frame(true, 'c');
        const auto mpeg = AudioFrames::Kind::MpegAudio;
        QTest::newRow("all of it, while it fits")
            << Arrivals{{0, a}, {10, b}, {20, c}} << qsizetype(4096) << mpeg << (a + b + c);
        // With the 3000 ms window, at 3500 the piece from 0 is 3500 ms old and dropped, while the
        // one from 2000 is 1500 ms old and kept.
        QTest::newRow("older than the time, gone")
            << Arrivals{{0, a}, {2000, b}, {3500, c}} << qsizetype(4096) << mpeg << (b + c);
        QTest::newRow("the bytes bound cuts a frame: from the next start")
            << Arrivals{{0, a}, {10, b}, {20, c}} << qsizetype(1000) << mpeg << (b + c);
        // One piece holding three frames: the byte bound trims inside it, and the result starts at
        // the next frame start after the cut.
        QTest::newRow("a burst at once, bound by bytes")
            << Arrivals{{0, a + b + c}} << qsizetype(900) << mpeg << (b + c);
        QTest::newRow("cut inside a piece that holds a frame's start")
            << Arrivals{{0, a.first(100)}, {5, a.sliced(100) + b}, {9, c}} << qsizetype(4096) << mpeg << (a + b + c);
        QTest::newRow("joined inside a frame") << Arrivals{{0, a.sliced(200) + b}, {30, c}} << qsizetype(4096) << mpeg
                                               << (b + c);
        const QByteArray x = adtsFrame(300, 'x');
        const QByteArray y = adtsFrame(280, 'y');
        QTest::newRow("ADTS joined inside a frame")
            << Arrivals{{0, x.sliced(50) + y}, {10, x}} << qsizetype(4096) << AudioFrames::Kind::Adts << (y + x);
        // Four bytes that look like a frame start lead the first piece; the row expects the result
        // to begin at a instead.
        QTest::newRow("after a false sync whose next frame lies past the ring")
            << Arrivals{{0, QByteArray("\xFF\xFD\xE0\x00", 4) + a}, {10, b}} << qsizetype(4096) << mpeg << (a + b);
        QTest::newRow("no frame start found: all of it")
            << Arrivals{{0, QByteArray(500, 'z')}} << qsizetype(4096) << mpeg << QByteArray(500, 'z');
        QTest::newRow("an unknown kind: all of it")
            << Arrivals{{0, a.sliced(200) + b}} << qsizetype(4096) << AudioFrames::Kind::Unknown << (a.sliced(200) + b);
    }

    void keepsTheNewestFromAFrameStart()
    {
        QFETCH(Arrivals, arrivals);
        QFETCH(qsizetype, maxBytes);
        QFETCH(AudioFrames::Kind, kind);
        QFETCH(QByteArray, expected);
        qint64 now = 0;
        // The clock returns now, set just before each append, so a piece's age is the current
        // arrival time minus its own; 3000 is the window in those milliseconds.
        SoundRing ring(3000, maxBytes, [&now] { return now; });
        for (const auto &[at, sound] : arrivals) {
            now = at;
            ring.append(sound);
            // The byte bound must hold after each append, not only at the end.
            QVERIFY(ring.size() <= maxBytes);
        }
        QCOMPARE(ring.fromFrameStart(kind), expected);
    }
};

QTEST_GUILESS_MAIN(TestSoundRing)
#include "test_sound_ring.moc"
