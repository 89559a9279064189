#include "GuideReader.h"
#include "GuideTime.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTest>

namespace {

qint64 utcOf(const QString &iso)
{
    return QDateTime::fromString(iso, Qt::ISODate).toSecsSinceEpoch();
}

QString isoOf(qint64 utc)
{
    return QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).toString(QStringLiteral("MM-ddTHH:mm"));
}

// "id:east.tv" wants a channel by its id, "name:East TV" by a display name.
GuideWanted wantedOf(const QStringList &keys)
{
    GuideWanted wanted;
    for (const QString &key : keys) {
        if (key.startsWith(u"id:"))
            wanted.add(GuideKey{key.sliced(3), {}, 0});
        else
            wanted.add(GuideKey{{}, key.sliced(5), 0});
    }
    return wanted;
}

// "channel|title|start|stop" for every programme kept, channel by channel.
QStringList keptOf(const GuideBook &book)
{
    QStringList kept;
    for (const GuideChannel &channel : book.channels) {
        for (const GuideProgramme &p : channel.programmes)
            kept.append(QStringList{channel.id, p.title, isoOf(p.start), isoOf(p.stop)}.join(u'|'));
    }
    return kept;
}

GuideReading readFixture(const QString &name, const GuideWanted &wanted, qint64 now)
{
    QFile file(QStringLiteral(GUIDE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s is missing", qPrintable(name));
    return ReadGuideFile(file, wanted, now);
}

} // namespace

class TestGuideReader : public QObject
{
    Q_OBJECT

private slots:
    void readsFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("failure");  // a part of the failure, empty for none

        const QString evening = QStringLiteral("2026-12-13T20:30:00Z");
        QTest::newRow("offsets of every sign, by id, id in other case, by name, one not wanted")
            << "offsets.xml" << evening << QStringList{"id:east.tv", "id:WEST.TV", "name:plain tv"}
            << QStringList{"east.tv|East Late|12-13T20:00|12-13T22:00", "west.tv|West Noon|12-13T17:30|12-13T19:30",
                           "plain.tv|Plain Eight|12-13T20:00|12-13T21:00"}
            << "";
        QTest::newRow("nothing wanted keeps nothing") << "offsets.xml" << evening << QStringList{"id:nowhere"}
                                                      << QStringList{} << "";
        QTest::newRow("feed id finds its channel") << "shift.xml" << evening << QStringList{"id:shift.tv@HD"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        QTest::newRow("gzip") << "packed.xml.gz" << evening << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        QTest::newRow("xz") << "packed.xml.xz" << evening << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        QTest::newRow("truncated gzip") << "truncated.xml.gz" << evening << QStringList{"id:shift.tv"}
                                        << QStringList{} << "ends early";
        QTest::newRow("more than 48 hours ahead is left out")
            << "shift.xml" << "2026-12-11T20:30:00Z" << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00"} << "";
        QTest::newRow("ended more than two hours ago is left out")
            << "shift.xml" << "2026-12-13T23:30:00Z" << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Nine UTC|12-13T21:00|12-13T22:00"} << "";
        QTest::newRow("across midnight and a daylight-saving change")
            << "midnight_dst.xml" << "2026-10-26T00:00:00Z" << QStringList{"name:Night TV"}
            << QStringList{"night.tv|Across Midnight And The Change|10-25T21:30|10-26T01:30",
                           "night.tv|After The Change|10-26T01:30|10-26T02:30"}
            << "";
        QTest::newRow("overlapping and missing stops")
            << "overlap_nostop.xml" << evening << QStringList{"id:loose.tv"}
            << QStringList{"loose.tv|No Stop|12-13T20:00|12-13T20:30", "loose.tv|Overlaps|12-13T20:30|12-13T21:30",
                           "loose.tv|Cuts In|12-13T21:30|12-13T23:00"}
            << "";
        QTest::newRow("other channels' programmes left out, by name, with an entity")
            << "skipped.xml" << evening << QStringList{"name:named channel", "id:a&b"}
            << QStringList{"named.tv|By Name|12-13T20:00|12-13T21:00", "named.tv|Late By Name|12-13T21:00|12-13T22:00",
                           "a&b|With Entity|12-13T20:00|12-13T21:00"}
            << "";
        QTest::newRow("declared entities are refused") << "entities.xml" << evening << QStringList{"id:text.tv"}
                                                       << QStringList{} << "declares entities";
        QTest::newRow("a fault keeps what came before")
            << "broken.xml" << evening << QStringList{"id:text.tv"}
            << QStringList{"text.tv|Before The Fault|12-13T20:00|12-13T21:00"} << "not well-formed";
    }
    void readsFixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, now);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, kept);
        QFETCH(QString, failure);
        const GuideReading reading = readFixture(file, wantedOf(wanted), utcOf(now));
        QCOMPARE(keptOf(reading.book), kept);
        if (failure.isEmpty())
            QCOMPARE(reading.failure, QString());
        else
            QVERIFY2(reading.failure.contains(failure), qPrintable(reading.failure));
    }

    void keepsTextsWithEntitiesAndCdata()
    {
        const GuideReading reading = readFixture("text.xml", wantedOf({"name:text & co"}), utcOf("2026-12-13T20:30:00Z"));
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        QCOMPARE(reading.book.channels[0].displayNames, QStringList{"Text & Co"});
        const GuideProgramme &programme = reading.book.channels[0].programmes.value(0);
        QCOMPARE(programme.title, QStringLiteral("Tom & Jerry <3 été"));
        QCOMPARE(programme.subTitle, QStringLiteral("Part <one> & two"));
        QCOMPARE(programme.description, QStringLiteral("Cats."));
        QCOMPARE(programme.categories, (QStringList{"Kids", "Cartoon"}));
    }

    // Many programmes of channels not wanted between those wanted, of lengths that put the
    // pieces' edges everywhere, in the middle of tags too.
    void keepsWantedAmongManyLeftOut()
    {
        QByteArray xml = "<tv><channel id=\"w\"/><channel id=\"x\"/>";
        const qint64 base = *ParseXmltvTime(u"20261213200000");
        int wantedCount = 0;
        for (int i = 0; i < 6000; ++i) {
            const bool wanted = i % 7 == 0;
            const QByteArray start = QDateTime::fromSecsSinceEpoch(base + (i / 7) * 60, Qt::UTC)
                                         .toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
            xml += "<programme start=\"" + start + "\" channel=\"" + (wanted ? "w" : "x") + "\"><title>"
                + QByteArray(i % 97, 't') + "</title><desc>" + QByteArray((i * 31) % 501, 'd') + "</desc></programme>\n";
            wantedCount += wanted;
        }
        xml += "</tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        const GuideReading reading = ReadGuideFile(buffer, wantedOf({"id:w"}), base);
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        QCOMPARE(reading.book.channels[0].programmes.size(), wantedCount);
    }

    void cutsLongDescriptions()
    {
        QByteArray xml = "<tv><channel id=\"a\"/><programme start=\"20261213200000\" stop=\"20261213210000\" "
                         "channel=\"a\"><title>T</title><desc>";
        xml += QByteArray(5000, 'x') + "</desc></programme></tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        const GuideReading reading = ReadGuideFile(buffer, wantedOf({"id:a"}), utcOf("2026-12-13T20:30:00Z"));
        QCOMPARE(reading.book.channels.value(0).programmes.value(0).description.size(), MaxGuideDescription);
    }

    void stopsAtTheProgrammeBound()
    {
        QByteArray xml = "<tv>";
        const qint64 base = *ParseXmltvTime(u"20261213200000");
        for (qsizetype i = 0; i <= MaxGuideProgrammes; ++i) {
            const QByteArray channel = QByteArray::number(i % 100);
            const qint64 start = base + (i / 100) * 60;
            const QByteArray startText = QDateTime::fromSecsSinceEpoch(start, Qt::UTC)
                                             .toString(QStringLiteral("yyyyMMddHHmmss"))
                                             .toLatin1();
            xml += "<programme start=\"" + startText + "\" channel=\"c" + channel + "\"><title>t</title></programme>";
        }
        xml += "</tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        GuideWanted wanted;
        for (int c = 0; c < 100; ++c)
            wanted.add(GuideKey{QStringLiteral("c%1").arg(c), {}, 0});
        const GuideReading reading = ReadGuideFile(buffer, wanted, base);
        qsizetype kept = 0;
        for (const GuideChannel &channel : reading.book.channels)
            kept += channel.programmes.size();
        QCOMPARE(kept, MaxGuideProgrammes);
        QVERIFY2(reading.failure.contains(u"200000"), qPrintable(reading.failure));
    }
};

QTEST_GUILESS_MAIN(TestGuideReader)
#include "test_guide_reader.moc"
