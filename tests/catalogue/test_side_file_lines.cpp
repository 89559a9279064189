#include "SideFileLines.h"
#include "TempDataDir.h"

#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(KeptLines)

// The side files' lines, read within a bound and chosen to stay within it when written.
class TestSideFileLines : public QObject
{
    Q_OBJECT

private slots:
    void readsTheWholeLinesWithinTheBound_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<KeptLines>("kept");
        QTest::addColumn<QByteArray>("read");
        const QByteArray lines = "one\ntwo\nthree\n";
        QTest::newRow("fits") << lines << qint64(14) << KeptLines::Last << lines;
        QTest::newRow("fits, without a last line break") << QByteArray("one\ntwo") << qint64(7) << KeptLines::First
                                                         << QByteArray("one\ntwo");
        QTest::newRow("first lines") << lines << qint64(10) << KeptLines::First << QByteArray("one\ntwo\n");
        QTest::newRow("first lines, bound at a line's end") << lines << qint64(8) << KeptLines::First
                                                            << QByteArray("one\ntwo\n");
        QTest::newRow("last lines, the cut line dropped") << lines << qint64(9) << KeptLines::Last << QByteArray("three\n");
        QTest::newRow("last lines, the bound at a line's start") << lines << qint64(10) << KeptLines::Last
                                                                 << QByteArray("two\nthree\n");
        QTest::newRow("last lines, the last one alone") << lines << qint64(6) << KeptLines::Last << QByteArray("three\n");
        QTest::newRow("last line larger than the bound") << lines << qint64(5) << KeptLines::Last << QByteArray();
        QTest::newRow("first line larger than the bound") << lines << qint64(2) << KeptLines::First << QByteArray();
    }

    void readsTheWholeLinesWithinTheBound()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, bound);
        QFETCH(KeptLines, kept);
        QFETCH(QByteArray, read);
        TempDataDir dir;
        dir.write(QStringLiteral("side.dat"), content);
        QCOMPARE(ReadLinesWithin(dir.filePath(QStringLiteral("side.dat")), bound, kept), std::optional<QByteArray>(read));
    }

    // A FIFO would block the reader until someone writes into it.
    void refusesWhatIsNoRegularFile()
    {
        TempDataDir dir;
        const QString fifo = dir.filePath(QStringLiteral("side.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(ReadLinesWithin(fifo, 1024, KeptLines::First), std::nullopt);
        QCOMPARE(ReadLinesWithin(dir.path(), 1024, KeptLines::First), std::nullopt);
        QCOMPARE(ReadLinesWithin(dir.filePath(QStringLiteral("missing.dat")), 1024, KeptLines::First), std::nullopt);
    }

    void budgetTakesTheMostNeededLinesThatFit_data()
    {
        QTest::addColumn<QList<qint64>>("lines");
        QTest::addColumn<QList<bool>>("taken");
        QTest::newRow("all fit") << QList<qint64>{3, 3, 4} << QList<bool>{true, true, true};
        QTest::newRow("the rest go from the first that does not fit")
            << QList<qint64>{4, 4, 3, 1} << QList<bool>{true, true, false, false};
        QTest::newRow("a line larger than the bound is passed over")
            << QList<qint64>{11, 4, 6} << QList<bool>{false, true, true};
    }

    void budgetTakesTheMostNeededLinesThatFit()
    {
        QFETCH(QList<qint64>, lines);
        QFETCH(QList<bool>, taken);
        LineBudget budget(10);
        QList<bool> took;
        for (const qint64 line : lines)
            took.append(budget.take(line));
        QCOMPARE(took, taken);
    }
};

QTEST_GUILESS_MAIN(TestSideFileLines)
#include "test_side_file_lines.moc"
