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

// What the playlists taught the guide: bounded in count and bytes, let go of once not seen
// for a month, and read back as it was written.
class TestGuideLearned : public QObject
{
    Q_OBJECT

private slots:
    void unseenForAMonthIsLetGo()
    {
        GuideLearned learned;
        QVERIFY(learned.learnSource("http://127.0.0.1/old.xml", Evening));
        QVERIFY(learned.learnSource("http://127.0.0.1/used.xml", Evening));
        QVERIFY(learned.learnStation(stationLink(1), GuideKey{"one.tv", "One", 0}, Evening));
        QVERIFY(learned.learnStation(stationLink(2), GuideKey{"two.tv", "Two", 0}, Evening));
        // Learned again as it was: nothing new to read for, but seen.
        QVERIFY(!learned.learnStation(stationLink(2), GuideKey{"two.tv", "Two", 0}, Evening + 20 * Day));
        learned.seeSources({"http://127.0.0.1/used.xml"}, Evening + 20 * Day);
        QVERIFY(!learned.forget(Evening + 30 * Day));
        QVERIFY(learned.forget(Evening + 31 * Day));
        QCOMPARE(learned.sources(), QList<QByteArray>{"http://127.0.0.1/used.xml"});
        QCOMPARE(learned.keys().keys(), QList<QByteArray>{stationLink(2)});
        QVERIFY(learned.forget(Evening + 51 * Day));
        QVERIFY(learned.isEmpty());
    }

    void boundedInCount()
    {
        GuideLearned learned;
        for (int n = 0; n < MaxLearnedSources + 5; ++n)
            learned.learnSource("http://127.0.0.1/guide" + QByteArray::number(n) + ".xml", Evening + n);
        for (int n = 0; n < MaxLearnedStations + 100; ++n)
            learned.learnStation(stationLink(n), GuideKey{"c" + QString::number(n), {}, 0}, Evening);
        learned.forget(Evening + MaxLearnedSources + 5);
        // The most recently seen stay; of those seen at once, the first learned.
        QCOMPARE(learned.sources().size(), MaxLearnedSources);
        QCOMPARE(learned.sources().first(), QByteArray("http://127.0.0.1/guide5.xml"));
        const QHash<QByteArray, GuideKey> keys = learned.keys();
        QCOMPARE(keys.size(), MaxLearnedStations);
        QVERIFY(keys.contains(stationLink(0)));
        QVERIFY(!keys.contains(stationLink(MaxLearnedStations)));
    }

    // Long links fill the saved form before the count does: it never grows beyond what is
    // read back.
    void boundedInBytesAndReadBack()
    {
        GuideLearned learned;
        const QByteArray longPath(MaxLearnedLinkBytes - 40, 'p');
        for (int n = 0; n < 6000; ++n)
            learned.learnStation(stationLink(n) + '/' + longPath, GuideKey{"c", QString(300, u'n'), 1.5}, Evening);
        QVERIFY(!learned.learnStation(stationLink(0) + '/' + longPath + longPath, GuideKey{"c", {}, 0}, Evening));
        QVERIFY(!learned.learnStation(stationLink(0), GuideKey{QString(MaxLearnedIdChars + 1, u'i'), {}, 0}, Evening));
        learned.learnSource("http://127.0.0.1/guide.xml", Evening);
        learned.forget(Evening);
        const QByteArray saved = learned.savedBytes();
        QVERIFY(saved.size() <= MaxLearnedBytes);
        QVERIFY(learned.keys().size() < 6000);
        QCOMPARE(learned.keys().value(stationLink(0) + '/' + longPath).name.size(), MaxLearnedIdChars);

        const GuideLearned read = GuideLearned::fromSavedBytes(saved, Evening + Day);
        QCOMPARE(read.keys(), learned.keys());
        QCOMPARE(read.sources(), learned.sources());
        QCOMPARE(read.savedBytes(), saved);
        // Damaged: nothing.
        QVERIFY(GuideLearned::fromSavedBytes(saved.first(saved.size() / 2), Evening).isEmpty());
    }

    // The form of older versions: taken as seen now, without the files of this computer that
    // it may hold.
    void olderFormKeepsOnlyNetworkSources()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x51564c31) << QList<QByteArray>{"file:///etc/passwd", "http://127.0.0.1/g.xml", "/home/x/g.xml"}
            << QList<QByteArray>{stationLink(1)} << QStringList{"one.tv"} << QStringList{"One"} << QList<double>{2.0};
        GuideLearned read = GuideLearned::fromSavedBytes(bytes, Evening);
        QCOMPARE(read.sources(), QList<QByteArray>{"http://127.0.0.1/g.xml"});
        QCOMPARE(read.keys().value(stationLink(1)), (GuideKey{"one.tv", "One", 2.0}));
        QVERIFY(!read.forget(Evening + 30 * Day));
        QVERIFY(read.forget(Evening + 31 * Day));
    }
};

QTEST_GUILESS_MAIN(TestGuideLearned)
#include "test_guide_learned.moc"
