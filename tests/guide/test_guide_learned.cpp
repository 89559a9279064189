#include "GuideLearned.h"

#include <QDataStream>
#include <QIODevice>
#include <QTest>

namespace {

const qint64 Day = 24 * 3600;
const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

QByteArray stationLink(int n)
{
    return "http://127.0.0.1/tv/" + QByteArray::number(n);
}

} // namespace

// The guides the playlists named: bounded in count, let go of once not seen for a month, and
// read back as they were written.
class TestGuideLearned : public QObject
{
    Q_OBJECT

private slots:
    void unseenForAMonthIsLetGo()
    {
        GuideLearned learned;
        QVERIFY(learned.learnSource("http://127.0.0.1/old.xml", Evening));
        QVERIFY(learned.learnSource("http://127.0.0.1/used.xml", Evening));
        // Learned again: nothing new to read for, but seen.
        QVERIFY(!learned.learnSource("http://127.0.0.1/old.xml", Evening + 5 * Day));
        learned.seeSources({"http://127.0.0.1/used.xml"}, Evening + 20 * Day);
        QVERIFY(!learned.forget(Evening + 35 * Day));
        QVERIFY(learned.forget(Evening + 36 * Day));
        QCOMPARE(learned.sources(), QList<QByteArray>{"http://127.0.0.1/used.xml"});
        QVERIFY(learned.forget(Evening + 51 * Day));
        QVERIFY(learned.isEmpty());
    }

    void boundedInCount()
    {
        GuideLearned learned;
        for (int n = 0; n < MaxLearnedSources + 5; ++n)
            learned.learnSource("http://127.0.0.1/guide" + QByteArray::number(n) + ".xml", Evening + n);
        learned.forget(Evening + MaxLearnedSources + 5);
        // The most recently seen stay.
        QCOMPARE(learned.sources().size(), MaxLearnedSources);
        QCOMPARE(learned.sources().first(), QByteArray("http://127.0.0.1/guide5.xml"));
    }

    void readBack()
    {
        GuideLearned learned;
        learned.learnSource("http://127.0.0.1/guide.xml", Evening);
        learned.learnSource("http://127.0.0.1/other.xml", Evening + Day);
        const QByteArray saved = learned.savedBytes();
        QVERIFY(saved.size() <= MaxLearnedBytes);

        const GuideLearned read = GuideLearned::fromSavedBytes(saved, Evening + Day);
        QCOMPARE(read.sources(), learned.sources());
        QCOMPARE(read.savedBytes(), saved);
        QVERIFY(read.olderStations().isEmpty());
        // Damaged: nothing.
        QVERIFY(GuideLearned::fromSavedBytes(saved.first(saved.size() / 2), Evening).isEmpty());
    }

    // The form of older versions: taken as seen now, without the files of this computer that
    // it may hold; the stations it kept are handed on.
    void olderFormKeepsOnlyNetworkSources()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x51564c31) << QList<QByteArray>{"file:///etc/passwd", "http://127.0.0.1/g.xml", "/home/x/g.xml"}
            << QList<QByteArray>{stationLink(1)} << QStringList{"one.tv"} << QStringList{"One"} << QList<double>{2.0};
        GuideLearned read = GuideLearned::fromSavedBytes(bytes, Evening);
        QCOMPARE(read.sources(), QList<QByteArray>{"http://127.0.0.1/g.xml"});
        QCOMPARE(read.olderStations(), (QList<Station>{{"One", stationLink(1), {}, {}, "one.tv", 2.0}}));
        QVERIFY(!read.forget(Evening + 30 * Day));
        QVERIFY(read.forget(Evening + 31 * Day));
    }

    // The stations the last versions kept with their times: those seen within the month are
    // handed on; written again, the form holds the sources alone and still reads.
    void timedFormHandsItsStationsOn()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x51564c32) << QList<QByteArray>{"http://127.0.0.1/g.xml"} << QList<qint64>{Evening}
            << QList<QByteArray>{stationLink(1), stationLink(2)} << QStringList{"one.tv", "two.tv"}
            << QStringList{"One", "Two"} << QList<double>{0.0, -1.5} << QList<qint64>{Evening - 40 * Day, Evening};
        const GuideLearned read = GuideLearned::fromSavedBytes(bytes, Evening);
        QCOMPARE(read.olderStations(), (QList<Station>{{"Two", stationLink(2), {}, {}, "two.tv", -1.5}}));
        const GuideLearned again = GuideLearned::fromSavedBytes(read.savedBytes(), Evening);
        QCOMPARE(again.sources(), QList<QByteArray>{"http://127.0.0.1/g.xml"});
        QVERIFY(again.olderStations().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGuideLearned)
#include "test_guide_learned.moc"
