#include "TimeshiftBar.h"

#include <QTest>

// How far behind live the window says what is heard is.
class TestTimeshiftBar : public QObject
{
    Q_OBJECT

private slots:
    void behindLiveReadsAsAClock_data()
    {
        // 9500 ms reads as 0:10, to the nearest second; hours appear from 3600000 ms, so 3723000
        // ms reads as 1:02:03.
        QTest::addColumn<qint64>("behindMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("at live") << qint64(0) << QStringLiteral("\u22120:00");
        QTest::newRow("rounded to the second") << qint64(9500) << QStringLiteral("\u22120:10");
        QTest::newRow("minutes") << qint64(83000) << QStringLiteral("\u22121:23");
        QTest::newRow("just under an hour") << qint64(3599000) << QStringLiteral("\u221259:59");
        QTest::newRow("an hour and more") << qint64(3723000) << QStringLiteral("\u22121:02:03");
        QTest::newRow("ten hours") << qint64(36000000) << QStringLiteral("\u221210:00:00");
    }

    void behindLiveReadsAsAClock()
    {
        QFETCH(qint64, behindMs);
        QFETCH(QString, text);
        QCOMPARE(TimeshiftBar::behindText(behindMs), text);
    }
};

QTEST_MAIN(TestTimeshiftBar)
#include "test_timeshift_bar.moc"
