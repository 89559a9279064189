#include "GuideFollowing.h"
#include "SchedulerBench.h"

#include <QTest>

namespace {

const Station One = StationNamed("One");
const QString Channel = SchedulerBench::channelOf(One);

ScheduledProgramme on(const QString &title, qint64 start, qint64 end)
{
    return {Channel, title, start, end};
}

// A refreshed guide's day of the channel: the news at 13:00 as before the refresh.
QList<ScheduledProgramme> dayWithTheNewsAt(qint64 newsStart, const QString &title = QStringLiteral("News"))
{
    return {on(QStringLiteral("Morning"), Noon - 6 * Hour, newsStart), on(title, newsStart, newsStart + Hour),
            on(QStringLiteral("Evening"), newsStart + Hour, Noon + 12 * Hour)};
}

} // namespace

Q_DECLARE_METATYPE(ScheduledProgramme)
Q_DECLARE_METATYPE(std::optional<ScheduledProgramme>)

// The schedule follows the guide's programme by channel and start: a programme moved in a
// refreshed guide is recorded at its new time; one no longer there vanishes, saying when.
//
// The rule: of the channel's programmes with the same title (letter case and spaces aside)
// starting at most three hours from the old start, the nearest; else one starting at the very
// same time (a title the guide corrected); else the programme has vanished, if the guide
// covers the old start at all.
class TestGuideFollowing : public QObject
{
    Q_OBJECT

private slots:
    void programmeIsFoundWhereItWent_data()
    {
        QTest::addColumn<QList<ScheduledProgramme>>("channel");
        QTest::addColumn<std::optional<ScheduledProgramme>>("followed");
        const qint64 start = Noon + Hour;
        QTest::newRow("unchanged") << dayWithTheNewsAt(start) << std::optional(on(QStringLiteral("News"), start, start + Hour));
        QTest::newRow("half an hour later") << dayWithTheNewsAt(start + 30 * Minute)
                                            << std::optional(on(QStringLiteral("News"), start + 30 * Minute, start + 90 * Minute));
        QTest::newRow("earlier") << dayWithTheNewsAt(start - 2 * Hour)
                                 << std::optional(on(QStringLiteral("News"), start - 2 * Hour, start - Hour));
        QTest::newRow("title in other letters and spaces")
            << dayWithTheNewsAt(start + 5 * Minute, QStringLiteral(" NEWS "))
            << std::optional(on(QStringLiteral(" NEWS "), start + 5 * Minute, start + 65 * Minute));
        QTest::newRow("title corrected in place") << dayWithTheNewsAt(start, QStringLiteral("News: the elections"))
                                                  << std::optional(on(QStringLiteral("News: the elections"), start, start + Hour));
        QTest::newRow("moved too far") << dayWithTheNewsAt(start + 3 * Hour + Minute) << std::optional<ScheduledProgramme>();
        QTest::newRow("moved and renamed") << dayWithTheNewsAt(start + 30 * Minute, QStringLiteral("Weather"))
                                           << std::optional<ScheduledProgramme>();
        QList<ScheduledProgramme> twice = {on(QStringLiteral("News"), start - 2 * Hour, start - Hour),
                                           on(QStringLiteral("Film"), start - Hour, start + 20 * Minute),
                                           on(QStringLiteral("News"), start + 20 * Minute, start + 80 * Minute)};
        QTest::newRow("the nearest of two") << twice << std::optional(twice[2]);
    }

    void programmeIsFoundWhereItWent()
    {
        QFETCH(QList<ScheduledProgramme>, channel);
        QFETCH(std::optional<ScheduledProgramme>, followed);
        QCOMPARE(FollowedProgramme(on(QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour), channel), followed);
    }

    // Moved half an hour later: nothing is recorded at the old time, the whole programme at
    // the new one, with the margins kept.
    void movedProgrammeIsRecordedAtItsNewTime()
    {
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour, {2, 5});
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 30 * Minute);
        bench.scheduler->followGuide({{Channel, dayWithTheNewsAt(Noon + 90 * Minute)}});
        QCOMPARE(bench.entry(id).programme, on(QStringLiteral("News"), Noon + 90 * Minute, Noon + 150 * Minute));
        QCOMPARE(bench.entry(id).state, EntryState::Scheduled);
        QVERIFY(bench.dir.read(QStringLiteral("schedule.dat")).contains("start=" + QByteArray::number(Noon + 90 * Minute)));

        bench.clock.advanceTo(Noon + 90 * Minute - 2 * Minute - 1);
        QCOMPARE(bench.started->size(), 0);
        bench.clock.advanceTo(Noon + 90 * Minute - 2 * Minute);
        QCOMPARE(bench.started->size(), 1);
        QCOMPARE(bench.startedRun(0).plannedEnd, Noon + 150 * Minute + 5 * Minute);
    }

    // A programme gone from the guide vanishes, saying when, and is not recorded; when a later
    // refresh has it again, it waits for its time again.
    void programmeGoneFromTheGuideVanishes()
    {
        SchedulerBench bench;
        const quint64 recording = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        const quint64 reminder = bench.remindOf(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 10 * Minute);
        bench.scheduler->followGuide({{Channel,
                                       {on(QStringLiteral("Morning"), Noon - 6 * Hour, Noon + 30 * Minute),
                                        on(QStringLiteral("Concert"), Noon + 30 * Minute, Noon + 3 * Hour)}}});
        for (const quint64 id : {recording, reminder}) {
            QCOMPARE(bench.entry(id).state, EntryState::Vanished);
            QCOMPARE(bench.entry(id).vanishedAt, Noon + 10 * Minute);
        }
        bench.clock.advanceTo(Noon + 90 * Minute);
        QCOMPARE(bench.started->size(), 0);
        QCOMPARE(bench.reminded->size(), 0);
        QCOMPARE(bench.missed->size(), 0);

        // Back in the next refresh, an hour later than first announced.
        bench.scheduler->followGuide({{Channel, dayWithTheNewsAt(Noon + 2 * Hour)}});
        QCOMPARE(bench.entry(recording).state, EntryState::Scheduled);
        QCOMPARE(bench.entry(recording).vanishedAt, 0);
        QCOMPARE(bench.entry(recording).programme.start, Noon + 2 * Hour);
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.started->size(), 1);
        QCOMPARE(bench.reminded->size(), 1);
    }

    // A guide that does not speak of the channel, or not of that time, changes nothing: an
    // empty refresh is no reason to drop a recording.
    void guideSilentOnTheProgrammeChangesNothing_data()
    {
        QTest::addColumn<GuideProgrammes>("guide");
        QTest::newRow("other channels only") << GuideProgrammes{{QStringLiteral("two.tv"), dayWithTheNewsAt(Noon)}};
        QTest::newRow("channel without programmes") << GuideProgrammes{{Channel, {}}};
        QTest::newRow("guide ends before") << GuideProgrammes{{Channel, {on(QStringLiteral("Morning"), Noon - Hour, Noon + 30 * Minute)}}};
        QTest::newRow("guide begins after")
            << GuideProgrammes{{Channel, {on(QStringLiteral("Night"), Noon + 3 * Hour, Noon + 5 * Hour)}}};
    }

    void guideSilentOnTheProgrammeChangesNothing()
    {
        QFETCH(GuideProgrammes, guide);
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        const ProgrammeEntry before = bench.entry(id);
        const QByteArray fileBefore = bench.dir.read(QStringLiteral("schedule.dat"));
        bench.scheduler->followGuide(guide);
        QVERIFY(bench.entry(id) == before);
        QCOMPARE(bench.dir.read(QStringLiteral("schedule.dat")), fileBefore);
    }

    // A recording that runs keeps its beginning: only a longer or shorter end is followed,
    // and it never vanishes.
    void runningRecordingFollowsOnlyItsEnd()
    {
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour + 10 * Minute);
        QCOMPARE(bench.started->size(), 1);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));

        bench.scheduler->followGuide({{Channel, {on(QStringLiteral("News"), Noon + Hour + 5 * Minute, Noon + 2 * Hour + 20 * Minute)}}});
        QCOMPARE(bench.entry(id).programme, on(QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour + 20 * Minute));
        bench.scheduler->followGuide({{Channel, dayWithTheNewsAt(Noon - Hour, QStringLiteral("Old news"))}});
        QCOMPARE(bench.entry(id).state, EntryState::Recording);

        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.stopped->size(), 0);
        bench.clock.advanceTo(Noon + 2 * Hour + 20 * Minute);
        QCOMPARE(bench.stopped->size(), 1);
        QCOMPARE(bench.entry(id).state, EntryState::Done);
    }
};

QTEST_GUILESS_MAIN(TestGuideFollowing)
#include "test_guide_following.moc"
