#include "LearnedGuides.h"

#include <QTest>

namespace {

const qint64 Day = 24 * 3600;
const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

QByteArray stationLink(int n)
{
    return "http://127.0.0.1/tv/" + QByteArray::number(n);
}

LearnedGuide guide(const QByteArray &name, const QByteArray &id, double shift = 0)
{
    return {name, {id, shift}};
}

QList<QByteArray> linksOf(const LearnedGuides &learned)
{
    QList<QByteArray> links;
    for (const auto &[link, station] : learned.entries())
        links.append(link);
    return links;
}

} // namespace

// The guide channels the lists named for stations that are no favourites: bounded in count and
// bytes, let go of once not seen for a month, and read back as they were written.
class TestLearnedGuides : public QObject
{
    Q_OBJECT

private slots:
    void unseenForAMonthIsLetGo()
    {
        LearnedGuides learned;
        QVERIFY(learned.learn(stationLink(1), guide("One", "one.tv"), Evening));
        QVERIFY(learned.learn(stationLink(2), guide("Two", "two.tv"), Evening));
        // Learned again as it was: nothing new to read for, but seen.
        QVERIFY(!learned.learn(stationLink(2), guide("Two", "two.tv"), Evening + 20 * Day));
        QVERIFY(!learned.forget(Evening + 30 * Day));
        QVERIFY(learned.forget(Evening + 31 * Day));
        QCOMPARE(linksOf(learned), QList<QByteArray>{stationLink(2)});
        // The stations the user keeps are seen.
        learned.see({stationLink(2)}, Evening + 40 * Day);
        QVERIFY(!learned.forget(Evening + 51 * Day));
        QVERIFY(learned.forget(Evening + 71 * Day));
        QVERIFY(learned.isEmpty());
    }

    void boundedInCount()
    {
        LearnedGuides learned;
        for (int n = 0; n < LearnedGuides::MaxStations + 100; ++n)
            learned.learn(stationLink(n), guide({}, "c" + QByteArray::number(n)), Evening);
        learned.forget(Evening);
        // Of those seen at once, the first learned stay.
        QCOMPARE(learned.size(), LearnedGuides::MaxStations);
        QVERIFY(learned.find(stationLink(0)));
        QVERIFY(!learned.find(stationLink(LearnedGuides::MaxStations)));
    }

    // Long links fill the file before the count does: it never grows beyond what is read
    // back.
    void boundedInBytesAndReadBack()
    {
        LearnedGuides learned;
        const QByteArray longPath(LearnedGuides::MaxLinkBytes - 40, 'p');
        for (int n = 0; n < 6000; ++n)
            learned.learn(stationLink(n) + '/' + longPath, guide(QByteArray(300, 'n'), "c", 1.5), Evening);
        QVERIFY(!learned.learn(stationLink(0) + '/' + longPath + longPath, guide({}, "c"), Evening));
        QVERIFY(!learned.learn(stationLink(0), guide({}, QByteArray(LearnedGuides::MaxIdBytes + 1, 'i')), Evening));
        learned.forget(Evening);
        const QByteArray saved = learned.serialize();
        QVERIFY(saved.size() <= LearnedGuides::MaxFileBytes);
        QVERIFY(learned.size() < 6000);
        QCOMPARE(learned.find(stationLink(0) + '/' + longPath)->name.size(), LearnedGuides::MaxNameChars);

        const LearnedGuides read = LearnedGuides::parse(saved);
        QCOMPARE(read.entries(), learned.entries());
        QCOMPARE(read.serialize(), saved);
    }

    // What another program broke is skipped without losing the rest.
    void damagedLinesAreSkipped()
    {
        LearnedGuides learned;
        learned.learn(stationLink(1), guide("One\tTV", "one.tv", -2.5), Evening);
        learned.learn(stationLink(2), guide("Two", {}, 1), Evening);
        const QByteArray text = "garbage\n1\t2\t3\t4\n" + learned.serialize() + "x\t0\tid\tname\tlink\n"
            + QByteArray::number(Evening) + "\t99\tid\tname\thttp%3A%2F%2F127.0.0.1%2F\n\xff\xfe";
        const LearnedGuides read = LearnedGuides::parse(text);
        QCOMPARE(read.entries(), learned.entries());
        QCOMPARE(read.find(stationLink(1)), std::optional(guide("One\tTV", "one.tv", -2.5)));
    }
};

QTEST_GUILESS_MAIN(TestLearnedGuides)
#include "test_learned_guides.moc"
