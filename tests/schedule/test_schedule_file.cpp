/*
 * Checks Schedule and its line-based text format against a temporary data folder. Each test
 * constructs a Schedule, calls setWritable if it needs to, and calls load before making any
 * change. It then checks both entries() and the bytes on disk. A second Schedule on the same
 * folder stands in for the next start of the player. Other tests cover the parse and serialize
 * round trip and damaged or newer files. Also covered are the size cap, disk faults injected with
 * FileSizeLimit, the read-only mode used when DataDirectoryLock is not held, and range checks on
 * programmes and alarms.
 */
#include "DataDirectoryLock.h"
#include "FileFaults.h"
#include "Schedule.h"
#include "ScheduleFixtures.h"
#include "ScheduleText.h"
#include "TempDataDir.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString FileName = QString::fromLatin1(ScheduleFileName);

// One entry of each kind and state, with every field set, in bytes a line could trip on.
ScheduleEntries everyKindOfEntry()
{
    ScheduleEntries entries;
    // The name holds a tab, a newline, "=", "%" and a byte above ASCII, which are the characters
    // that could split a tab-separated key=value line. The link holds "&", "?" and an existing
    // percent escape.
    Station odd{"Caf\xe9\tRadio\n=%", "http://127.0.0.1:8000/live?a=1&b=%20", {"http://127.0.0.1/page", "Agent/1.0 (x)"},
                "http://127.0.0.1/logo.png"};
    ProgrammeEntry recording;
    recording.id = 7;
    recording.station = odd;
    // The title mixes a tab, "=", a trailing newline and non-ASCII letters, so escaping must work
    // on Unicode text as well as on bytes.
    recording.programme = {QStringLiteral("cafe.pl@SD"), QStringLiteral("Żółw\tand = news\n"), Noon, Noon + Hour};
    recording.margins = {0, 15};
    // The first entry, id 7, is the only one with a file and the interrupted flag set.
    recording.state = EntryState::Incomplete;
    recording.file = QStringLiteral("/home/u/Music/Quillo Vela/Café/Żółw 2024-03-05.ts");
    recording.interrupted = true;
    entries.programmes.append(recording);
    // The loop adds one entry per remaining state with ids 8 to 13, clearing file and interrupted.
    // Only the Vanished entry gets a vanishedAt.
    for (const EntryState state : {EntryState::Scheduled, EntryState::Recording, EntryState::Done, EntryState::Missed,
                                   EntryState::Cancelled, EntryState::Vanished}) {
        recording.id += 1;
        recording.state = state;
        recording.file.clear();
        recording.interrupted = false;
        recording.vanishedAt = state == EntryState::Vanished ? Noon - Hour : 0;
        entries.programmes.append(recording);
    }
    ProgrammeEntry reminder;
    // Id 20 leaves a gap after 13, so parsing must not renumber entries.
    reminder.id = 20;
    reminder.kind = ProgrammeEntry::Kind::Reminder;
    reminder.station = StationNamed("TV One");
    reminder.programme = {QStringLiteral("one"), QStringLiteral("Film"), Noon + 2 * Hour, Noon + 4 * Hour};
    entries.programmes.append(reminder);
    Alarm alarm;
    alarm.id = 30;
    alarm.station = odd;
    // 6 * 60 + 5 = 365, that is 06:05.
    alarm.minuteOfDay = 6 * 60 + 5;
    // Five of the seven day bits are set. A start volume of 0 and a volume of 100 are the ends of
    // the allowed range, since 101 and -1 are refused in alarmOutOfRangeIsRefused.
    alarm.days = 0b0011111;
    alarm.enabled = false;
    alarm.startVolume = 0;
    alarm.volume = 100;
    alarm.handledUpTo = Noon;
    entries.alarms.append(alarm);
    alarm.id = 31;
    // 23 * 60 + 59 = 1439 is the last minute of the day. A days value of zero is allowed.
    alarm.minuteOfDay = 23 * 60 + 59;
    alarm.days = 0;
    alarm.enabled = true;
    alarm.handledUpTo = 0;
    entries.alarms.append(alarm);
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(Alarm)
Q_DECLARE_METATYPE(Station)

// The schedule's file: written at once on every change, read back at start, bounded, kept
// whole through faults, and left alone by a second player.
class TestScheduleFile : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldReadsBackAsWritten()
    {
        const ScheduleEntries entries = everyKindOfEntry();
        const QByteArray text = SerializeSchedule(entries);
        // Equality of the whole ScheduleEntries means no field was lost or changed on the way
        // through the text.
        QVERIFY(ParseSchedule(text) == entries);
        // A line per entry, whatever bytes the values hold.
        QCOMPARE(text.count('\n'), entries.programmes.size() + entries.alarms.size());
    }

    // Every change is on the disk at once, and the next start reads it.
    void changesAreWrittenAtOnceAndReadAtStart()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        // Loading an empty folder gives an empty schedule and creates no file. The file first
        // appears with the first change.
        schedule.load();
        QVERIFY(schedule.entries().programmes.isEmpty());
        QVERIFY(!dir.exists(FileName));

        const Station one = StationNamed("TV One");
        const ScheduledProgramme news{QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour};
        const std::optional<quint64> recording = schedule.scheduleRecording(one, news, {2, 5});
        QVERIFY(recording);
        // The file already holds the title right after scheduleRecording returns, with no separate
        // save step.
        QVERIFY(dir.read(FileName).contains("title=News"));
        const std::optional<quint64> reminder = schedule.scheduleReminder(one, news);
        QVERIFY(reminder && *reminder != *recording);
        Alarm alarm;
        alarm.station = StationNamed("Radio Two");
        alarm.minuteOfDay = 7 * 60;
        alarm.days = EveryDay;
        const std::optional<quint64> alarmId = schedule.addAlarm(alarm);
        QVERIFY(alarmId);
        // cancel keeps the entry and only marks it Cancelled, as the next start reads back.
        QVERIFY(schedule.cancel(*reminder));

        Schedule nextStart(dir.path());
        nextStart.load();
        QVERIFY(nextStart.entries() == schedule.entries());
        QCOMPARE(nextStart.programme(*recording)->margins, (RecordMargins{2, 5}));
        QCOMPARE(nextStart.programme(*reminder)->state, EntryState::Cancelled);
        QCOMPARE(nextStart.alarm(*alarmId)->minuteOfDay, 7 * 60);

        // Ids go on after the highest read.
        const std::optional<quint64> later = nextStart.scheduleRecording(
            one, {QStringLiteral("one"), QStringLiteral("Later"), Noon + Hour, Noon + 2 * Hour}, {});
        // The new id is above the alarm's id, so programmes and alarms draw ids from one counter.
        QVERIFY(later && *later > *alarmId);
        // Unlike cancel, remove deletes the entry, and a third start no longer finds it.
        QVERIFY(nextStart.remove(*recording));
        Schedule third(dir.path());
        third.load();
        QVERIFY(!third.programme(*recording));
        QVERIFY(third.programme(*later));
    }

    // The same programme asked for twice is one entry; a cancelled one asked for again is the
    // same entry waiting again, so that switching it on and off piles nothing up.
    void programmeIsScheduledOnce()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        const ScheduledProgramme news{QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour};
        const std::optional<quint64> first = schedule.scheduleRecording(StationNamed("TV One"), news, {2, 5});
        // Asking again for the same kind, channel and start returns the existing id instead of
        // adding an entry.
        QCOMPARE(schedule.scheduleRecording(StationNamed("TV One"), news, {2, 5}), first);
        QCOMPARE(schedule.pendingFor(ProgrammeEntry::Kind::Recording, QStringLiteral("one"), Noon), first);
        QVERIFY(schedule.cancel(*first));
        // pendingFor finds no cancelled entry.
        QCOMPARE(schedule.pendingFor(ProgrammeEntry::Kind::Recording, QStringLiteral("one"), Noon), std::nullopt);
        // The cancelled entry is reused: it is Scheduled again and takes the new margins {0, 10},
        // and there is still only one programme.
        QCOMPARE(schedule.scheduleRecording(StationNamed("TV One"), news, {0, 10}), first);
        QCOMPARE(schedule.entries().programmes.size(), 1);
        QCOMPARE(schedule.programme(*first)->state, EntryState::Scheduled);
        QCOMPARE(schedule.programme(*first)->margins, (RecordMargins{0, 10}));
        // A reminder of it is an entry of its own.
        QVERIFY(schedule.scheduleReminder(StationNamed("TV One"), news) != first);
    }

    void entryThatCannotBeIsRefused_data()
    {
        QTest::addColumn<Station>("station");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        // An empty link, zero length and an end before the start are each refused before anything
        // is written, so no file exists afterwards.
        QTest::newRow("no link") << Station{"Nameless", {}, {}, {}} << Noon << Noon + Hour;
        QTest::newRow("no length") << StationNamed("TV One") << Noon << Noon;
        QTest::newRow("ends before it starts") << StationNamed("TV One") << Noon << Noon - Hour;
    }

    void entryThatCannotBeIsRefused()
    {
        QFETCH(Station, station);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        QCOMPARE(schedule.scheduleRecording(station, {QStringLiteral("one"), QStringLiteral("News"), start, end}, {}),
                 std::nullopt);
        QVERIFY(!dir.exists(FileName));
    }

    // A file damaged anywhere keeps every entry whose line reads; the next change writes them
    // back without the damage.
    void damagedFileKeepsTheEntriesThatRead()
    {
        const ScheduleEntries entries = everyKindOfEntry();
        QByteArray text = SerializeSchedule(entries);
        // Every line here must be dropped on its own: an unknown state, start after end, no link,
        // a negative margin, a reminder marked as recording, an out-of-range time, days or volume,
        // a repeat of the first recording's id 7, a link with no value, unreadable bytes, an empty
        // line and an unknown kind.
        const QList<QByteArray> damaged = {
            "recording\tid=40\tstate=sleeping\tlink=http%3A%2F%2Fx\tstart=1\tend=2\tbefore=0\tafter=0",
            "recording\tid=41\tstate=scheduled\tlink=http%3A%2F%2Fx\tstart=5\tend=2\tbefore=0\tafter=0",
            "recording\tid=42\tstate=scheduled\tstart=1\tend=2\tbefore=0\tafter=0",
            "recording\tid=43\tstate=scheduled\tlink=http%3A%2F%2Fx\tstart=1\tend=2\tbefore=-3\tafter=0",
            "reminder\tid=44\tstate=recording\tlink=http%3A%2F%2Fx\tstart=1\tend=2",
            "alarm\tid=45\tlink=http%3A%2F%2Fx\ttime=24:00",
            "alarm\tid=46\tlink=http%3A%2F%2Fx\ttime=07:00\tdays=8",
            "alarm\tid=47\tlink=http%3A%2F%2Fx\ttime=07:00\tvolume=101",
            "alarm\tid=7\tlink=http%3A%2F%2Fx\ttime=07:00",
            "alarm\tid=48\tlink\ttime=07:00",
            QByteArray("\0\xff\xfe\tid=51\tgarbage", 17),
            "",
            "cassette\tid=49\tlink=http%3A%2F%2Fx",
        };
        // Each damaged line is inserted right after the first good line, so the damage sits
        // between good entries and not only at the end.
        for (const QByteArray &line : damaged)
            text.insert(text.indexOf('\n') + 1, line + '\n');
        // Cut off in the middle of its last line, as a power cut might leave it.
        const QByteArray cutLine = "recording\tid=50\tstate=scheduled\tlink=http%3A%2F%2Fx\tstart=1\tend";
        // No newline follows this line, as if the write stopped in the middle of it.
        text += cutLine;
        TempDataDir dir;
        dir.write(FileName, text);

        Schedule schedule(dir.path());
        schedule.load();
        // Exactly the original entries survive.
        QVERIFY(schedule.entries() == entries);

        // Any change rewrites the whole file, so afterwards the bytes match a clean serialization
        // with none of the damage left.
        QVERIFY(schedule.remove(entries.programmes.first().id));
        Schedule nextStart(dir.path());
        nextStart.load();
        QVERIFY(nextStart.entries() == schedule.entries());
        QCOMPARE(dir.read(FileName), SerializeSchedule(schedule.entries()));
    }

    // Fields a later version adds are passed over, and one it leaves out takes its default.
    void laterVersionsFileStillReads()
    {
        TempDataDir dir;
        // snooze is unknown to this version. days, volume and enabled are missing and take their
        // defaults: days 0, enabled true and the default volume.
        dir.write(FileName, "alarm\tid=3\tlink=http%3A%2F%2F127.0.0.1%2Fr\ttime=06:30\tsnooze=5\n");
        Schedule schedule(dir.path());
        schedule.load();
        QCOMPARE(schedule.entries().alarms.size(), 1);
        const Alarm alarm = schedule.entries().alarms.first();
        QCOMPARE(alarm.minuteOfDay, 6 * 60 + 30);
        QCOMPARE(alarm.days, quint8(0));
        QVERIFY(alarm.enabled);
        QCOMPARE(alarm.volume, Alarm().volume);
    }

    // A file larger than any the program writes is not read, and nothing is written over it:
    // what it holds may still be the user's.
    void oversizedFileIsNeitherReadNorReplaced()
    {
        TempDataDir dir;
        QByteArray huge = SerializeSchedule(everyKindOfEntry());
        // Appending MaxScheduleBytes more bytes puts the file over the limit whatever the size of
        // the serialized part.
        huge += QByteArray(MaxScheduleBytes, '#');
        dir.write(FileName, huge);
        Schedule schedule(dir.path());
        schedule.load();
        QVERIFY(schedule.entries().programmes.isEmpty());
        // Such a schedule is read-only. Each change is refused with a changeRefused message that
        // names the file, and the file keeps its bytes.
        QVERIFY(!schedule.isWritable());
        QSignalSpy refused(&schedule, &Schedule::changeRefused);
        QCOMPARE(schedule.scheduleRecording(StationNamed("TV One"),
                                            {QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour}, {}),
                 std::nullopt);
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused.at(0).at(0).toString().contains(dir.filePath(FileName)));
        QCOMPARE(dir.read(FileName), huge);
    }

    // The file never grows past what is read back: entries that are over go first to make
    // room, and when only pending ones are left the new one is refused.
    void fullScheduleDropsWhatIsOverFirst()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        // Each title is 100 KiB, so the loop schedules until the size limit refuses one. Ten are
        // accepted.
        const QString longTitle(100 * 1024, u'x');
        QList<quint64> ids;
        for (int i = 0;; ++i) {
            const std::optional<quint64> id = schedule.scheduleRecording(
                StationNamed("TV One"), {QStringLiteral("one"), longTitle, Noon + i * Hour, Noon + (i + 1) * Hour}, {});
            if (!id)
                break;
            ids.append(*id);
        }
        QCOMPARE(ids.size(), 10);
        QVERIFY(dir.read(FileName).size() <= MaxScheduleBytes);

        // The third is over: it makes room for one more.
        schedule.update([&](ScheduleEntries &entries) {
            entries.programmes[2].state = EntryState::Done;
            return true;
        });
        const std::optional<quint64> more = schedule.scheduleRecording(
            StationNamed("TV One"), {QStringLiteral("one"), longTitle, Noon + 20 * Hour, Noon + 21 * Hour}, {});
        QVERIFY(more);
        QVERIFY(!schedule.programme(ids[2]));
        QCOMPARE(schedule.entries().programmes.size(), 10);
        Schedule nextStart(dir.path());
        nextStart.load();
        QVERIFY(nextStart.entries() == schedule.entries());
    }

    // A disk that cannot take the change: the change is refused and said so, and the file and
    // the schedule are as they were.
    void changeThatCannotBeWrittenIsRefused()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        const std::optional<quint64> first = schedule.scheduleRecording(
            StationNamed("TV One"), {QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour}, {2, 5});
        QVERIFY(first);
        const QByteArray fileBefore = dir.read(FileName);
        const ScheduleEntries entriesBefore = schedule.entries();
        QSignalSpy refused(&schedule, &Schedule::changeRefused);
        {
            // FileSizeLimit fails writes only while it is in scope. Both user changes are refused
            // and signalled, and memory and file are left as they were.
            const FileSizeLimit fullDisk(16);
            QCOMPARE(schedule.scheduleRecording(StationNamed("TV One"),
                                                {QStringLiteral("one"), QStringLiteral("Film"), Noon + Hour, Noon + 3 * Hour},
                                                {2, 5}),
                     std::nullopt);
            QVERIFY(!schedule.cancel(*first));
        }
        QCOMPARE(refused.size(), 2);
        QVERIFY(refused.at(0).at(0).toString().startsWith(QStringLiteral("Unable to write the schedule")));
        QCOMPARE(dir.read(FileName), fileBefore);
        QVERIFY(schedule.entries() == entriesBefore);

        // What the scheduler changes meanwhile stands, and is written with the next change.
        {
            const FileSizeLimit fullDisk(16);
            // A change made through update under the same fault stays in memory while the file is
            // unchanged. The next successful change, addAlarm, writes it out, so the next start
            // sees Recording.
            schedule.update([](ScheduleEntries &entries) {
                entries.programmes[0].state = EntryState::Recording;
                return true;
            });
        }
        QCOMPARE(schedule.programme(*first)->state, EntryState::Recording);
        QCOMPARE(dir.read(FileName), fileBefore);
        Alarm alarm;
        alarm.station = StationNamed("Radio Two");
        QVERIFY(schedule.addAlarm(alarm));
        Schedule nextStart(dir.path());
        nextStart.load();
        QCOMPARE(nextStart.programme(*first)->state, EntryState::Recording);
    }

    // Of two players on one data folder, the second one reads the schedule and changes nothing.
    void secondPlayerWritesNothing()
    {
        TempDataDir dir;
        // The first player holds the folder lock and calls setWritable before load.
        const DataDirectoryLock firstLock(dir.path());
        Schedule first(dir.path());
        first.setWritable(firstLock.isHeld());
        first.load();
        QVERIFY(first.scheduleRecording(StationNamed("TV One"),
                                        {QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour}, {}));
        const QByteArray fileBefore = dir.read(FileName);

        const DataDirectoryLock secondLock(dir.path());
        // A second lock on the same folder is not held, so this Schedule can read but not write.
        QVERIFY(!secondLock.isHeld());
        Schedule second(dir.path());
        second.setWritable(secondLock.isHeld());
        second.load();
        QVERIFY(second.entries() == first.entries());
        QSignalSpy refused(&second, &Schedule::changeRefused);
        const quint64 id = second.entries().programmes.first().id;
        // cancel, remove and scheduleReminder are refused, one signal each. The update call below
        // adds no signal, so the count stays at three, and the file keeps its bytes.
        QVERIFY(!second.cancel(id));
        QVERIFY(!second.remove(id));
        QCOMPARE(second.scheduleReminder(StationNamed("TV One"),
                                         {QStringLiteral("one"), QStringLiteral("News"), Noon, Noon + Hour}),
                 std::nullopt);
        second.update([](ScheduleEntries &entries) {
            entries.programmes[0].state = EntryState::Missed;
            return true;
        });
        QCOMPARE(refused.size(), 3);
        QCOMPARE(refused.at(0).at(0).toString(),
                 QStringLiteral("Another player uses this folder: the schedule was not changed."));
        QCOMPARE(dir.read(FileName), fileBefore);
    }

    void alarmOutOfRangeIsRefused_data()
    {
        QTest::addColumn<Alarm>("alarm");
        Alarm valid;
        valid.station = StationNamed("Radio Two");
        Alarm alarm = valid;
        // MinutesPerDay is one past the last valid minute, 1439, and -1 is one before the first.
        alarm.minuteOfDay = MinutesPerDay;
        QTest::newRow("a minute past the day") << alarm;
        alarm = valid;
        alarm.minuteOfDay = -1;
        QTest::newRow("before the day") << alarm;
        alarm = valid;
        alarm.volume = 101;
        QTest::newRow("volume") << alarm;
        alarm = valid;
        alarm.startVolume = -1;
        QTest::newRow("start volume") << alarm;
        alarm = valid;
        // 0x80 is the bit above the seven days.
        alarm.days = 0x80;
        QTest::newRow("an eighth day") << alarm;
        alarm = valid;
        // Without a link the alarm has no station to play.
        alarm.station.link.clear();
        QTest::newRow("no station") << alarm;
    }

    void alarmOutOfRangeIsRefused()
    {
        QFETCH(Alarm, alarm);
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        QCOMPARE(schedule.addAlarm(alarm), std::nullopt);
        QVERIFY(!dir.exists(FileName));
    }

    // A changed alarm counts its rings from the change: one whose new time passed earlier
    // today is not missed.
    void changedAlarmStartsAfresh()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        Alarm alarm;
        alarm.station = StationNamed("Radio Two");
        const std::optional<quint64> id = schedule.addAlarm(alarm);
        // update marks the alarm as handled up to Noon, as if it had already rung up to then.
        schedule.update([](ScheduleEntries &entries) {
            entries.alarms[0].handledUpTo = Noon;
            return true;
        });
        alarm = *schedule.alarm(*id);
        alarm.minuteOfDay = 8 * 60;
        // replaceAlarm resets handledUpTo to zero, so the rings count from the change. A
        // replacement whose id is unknown is refused.
        QVERIFY(schedule.replaceAlarm(alarm));
        QCOMPARE(schedule.alarm(*id)->minuteOfDay, 8 * 60);
        QCOMPARE(schedule.alarm(*id)->handledUpTo, qint64(0));
        alarm.id = *id + 100;
        QVERIFY(!schedule.replaceAlarm(alarm));
    }
};

QTEST_GUILESS_MAIN(TestScheduleFile)
#include "test_schedule_file.moc"
