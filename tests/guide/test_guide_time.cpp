/*
 * Checks that ParseXmltvTime turns XMLTV timestamp text into seconds since the epoch, or into no
 * value when the text cannot be read. Each data row pairs a text with the UTC time it should give
 * in ISO form, and an empty expectation means the text must be refused.
 */
#include "GuideTime.h"

#include <QDateTime>
#include <QTest>

class TestGuideTime : public QObject
{
    Q_OBJECT

private slots:
    void readsTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");  // ISO, empty when the time cannot be read
        // A positive offset means local time runs ahead of UTC, so 20:45 at +0300 is 17:45 UTC,
        // while 20:45 at -0530 is 02:15 UTC on the following day.
        QTest::newRow("east offset") << "20261213204500 +0300" << "2026-12-13T17:45:00";
        QTest::newRow("west offset") << "20261213204500 -0530" << "2026-12-14T02:15:00";
        QTest::newRow("zero offset") << "20261213204500 +0000" << "2026-12-13T20:45:00";
        QTest::newRow("offset with colon") << "20261213204500 +03:00" << "2026-12-13T17:45:00";
        QTest::newRow("offset without blank") << "20261213204500+0100" << "2026-12-13T19:45:00";
        QTest::newRow("no offset is UTC") << "20261213204500" << "2026-12-13T20:45:00";
        QTest::newRow("named UTC") << "20261213204500 UTC" << "2026-12-13T20:45:00";
        QTest::newRow("minutes only") << "202612132045" << "2026-12-13T20:45:00";
        QTest::newRow("day only") << "20261213" << "2026-12-13T00:00:00";
        // 00:30 at +0100 is 23:30 UTC, so taking off the offset must carry back across the day,
        // the month and the year.
        QTest::newRow("offset across the year") << "20270101003000 +0100" << "2026-12-31T23:30:00";
        QTest::newRow("leap day") << "20280229120000" << "2028-02-29T12:00:00";
        QTest::newRow("no leap day") << "20270229120000" << "";
        QTest::newRow("month 13") << "20261313204500" << "";
        QTest::newRow("hour 24") << "20261213244500" << "";
        QTest::newRow("odd digits") << "2026121320450" << "";
        QTest::newRow("unknown zone") << "20261213204500 BST" << "";
        QTest::newRow("offset too large") << "20261213204500 +1500" << "";
        QTest::newRow("letters") << "2026121x204500" << "";
        QTest::newRow("empty") << "" << "";
    }
    void readsTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const std::optional<qint64> read = ParseXmltvTime(text);
        // A refused text must come back as an empty optional, not as some time value.
        if (utc.isEmpty()) {
            QVERIFY(!read);
            return;
        }
        QVERIFY(read);
        // Qt::ISODate writes a UTC time with a trailing Z, which the expected texts leave out.
        QCOMPARE(QDateTime::fromSecsSinceEpoch(*read, Qt::UTC).toString(Qt::ISODate), utc + u'Z');
    }
};

QTEST_GUILESS_MAIN(TestGuideTime)
#include "test_guide_time.moc"
