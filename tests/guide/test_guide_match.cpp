/*
 * Checks how a GuideIndex built over a GuideBook picks a channel for a GuideKey, and how
 * ProgrammesAt with NowNextText turns a channel's programmes into a now-and-next line. Each test
 * slot reads the rows of its _data slot through QFETCH. bookOf makes channels with ids and display
 * names but no programmes, since matching looks only at those. The table of channels is chosen so
 * that several rows pass only if an exact id wins over a case-blind one, and a full channel@feed
 * id wins over its part before the @.
 */
#include "GuideMatch.h"
#include "NowNext.h"

#include <QTest>

namespace {

GuideBook bookOf(const QList<std::pair<QString, QStringList>> &channels)
{
    GuideBook book;
    // Channels keep the order given, so a case-blind id matching two entries can tell which one
    // the index prefers.
    for (const auto &[id, names] : channels)
        book.channels.append(GuideChannel{id, names, {}});
    return book;
}

} // namespace

class TestGuideMatch : public QObject
{
    Q_OBJECT

private slots:
    void findsChannels_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");  // the channel's id, empty for none
        QTest::newRow("id exactly") << "BBCOne.uk" << "" << "BBCOne.uk";
        // "bbcone.uk" matches both entries ignoring case, but only the second exactly, and the row
        // expects that second one.
        QTest::newRow("exact id before one in other case") << "bbcone.uk" << "" << "bbcone.uk";
        QTest::newRow("id ignoring case") << "BBCONE.UK" << "" << "BBCOne.uk";
        // "Arte.fr@HD" has no entry of its own, so the row expects the channel of its part before
        // the @.
        QTest::newRow("channel of channel@feed") << "Arte.fr@HD" << "" << "Arte.fr";
        QTest::newRow("channel@feed itself first") << "Arte.fr@SD" << "" << "Arte.fr@SD";
        // The name Arte would match, yet no channel is expected: once an id is given and fails,
        // the name is not used.
        QTest::newRow("unknown id, name not tried") << "nowhere" << "Arte" << "";
        QTest::newRow("name ignoring case and blanks") << "" << "zdf  neo" << "ZDFneo.de";
        QTest::newRow("name without its HD") << "" << "ZDFneo HD" << "ZDFneo.de";
        QTest::newRow("name with punctuation and 4K") << "" << "Z.D.F-neo 4K" << "ZDFneo.de";
        // Dropping the quality word from "HD" would leave nothing to compare, and the row expects
        // no channel rather than a match on an empty name.
        QTest::newRow("quality word alone stays a name") << "" << "HD" << "";
        QTest::newRow("name of no channel") << "" << "Other" << "";
    }
    void findsChannels()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, found);
        const GuideBook book = bookOf({{"BBCOne.uk", {"BBC One"}},
                                       {"bbcone.uk", {"Lower"}},
                                       {"Arte.fr", {"Arte"}},
                                       {"Arte.fr@SD", {"Arte SD feed"}},
                                       {"ZDFneo.de", {"ZDFneo"}}});
        const GuideIndex index(book);
        const GuideChannel *channel = index.find(GuideKey{id, name, 0});
        // A null result becomes an empty QString, so it compares equal to the rows whose found
        // column is empty.
        QCOMPARE(channel ? channel->id : QString(), found);
    }

    void tellsNowAndNextWithShift_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<double>("shift");
        QTest::addColumn<QString>("text");
        // Programmes 20:00-21:00 and 21:00-22:00 UTC, shown in UTC.
        const qint64 eight = 1797192000;  // 2026-12-13 20:00 UTC
        // Now shows its start and stop, Next only its start.
        QTest::newRow("during the first") << eight + 600 << 0.0 << "Now: A (20:00-21:00) / Next: B (21:00)";
        // At exactly 21:00, A has ended and B is on; with nothing after B, the Next part is left
        // out altogether.
        QTest::newRow("at the change") << eight + 3600 << 0.0 << "Now: B (21:00-22:00)";
        QTest::newRow("before any") << eight - 60 << 0.0 << "Next: A (20:00)";
        // At 22:00 both have ended, so the text is empty rather than a bare prefix.
        QTest::newRow("after all") << eight + 7200 << 0.0 << "";
        // The shift is in hours and moves the programmes' times: plus 2 puts A at 22:00-23:00, and
        // the moment 22:10 UTC falls inside it.
        QTest::newRow("shift of two hours") << eight + 7200 + 600 << 2.0 << "Now: A (22:00-23:00) / Next: B (23:00)";
        // Minus half an hour puts A at 19:30-20:30, so 20:10 still falls in A and B is next at
        // 20:30.
        QTest::newRow("negative half-hour shift") << eight + 600 << -0.5 << "Now: A (19:30-20:30) / Next: B (20:30)";
    }
    void tellsNowAndNextWithShift()
    {
        QFETCH(qint64, at);
        QFETCH(double, shift);
        QFETCH(QString, text);
        const qint64 eight = 1797192000;
        // Each programme's six fields get only start, stop and title; the rest stay empty.
        const GuideChannel channel{"c", {}, {{eight, eight + 3600, "A", {}, {}, {}}, {eight + 3600, eight + 7200, "B", {}, {}, {}}}};
        // Formatting in UTC keeps the expected text the same whatever zone the test machine runs
        // in.
        QCOMPARE(NowNextText(ProgrammesAt(channel, at, shift), QTimeZone::utc()), text);
    }
};

QTEST_GUILESS_MAIN(TestGuideMatch)
#include "test_guide_match.moc"
