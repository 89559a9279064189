/*
 * Checks CatchupLink and InCatchupArchive. CatchupLink turns a live stream link, a channel's
 * catch-up facts, a programme's start and end, and a moment taken as now into the link of the
 * recording, or into an empty link with a reason. InCatchupArchive says whether a start lies
 * within the archive. Each row of the link table runs twice, with TZ set to Warsaw and then to New
 * York. That way calendar placeholders are checked in two offsets, while second counts must come
 * out the same in both. Refusals are matched by a fragment of their reason, and TZ is saved and
 * restored around the whole test case.
 */
#include "CatchupLink.h"

#include <QTest>

#include <ctime>

using Mode = CatchupFacts::Mode;

namespace {

// A programme from 22:30 to 00:15 UTC: 23:30 to 01:15 in Warsaw (across midnight), 17:30 to
// 19:15 in New York.
constexpr qint64 EveningStart = 1768516200;  // 2026-01-15 22:30:00 UTC
// Ends 6300 seconds (105 minutes) after EveningStart, which is where the len=6300 and the 105 in
// the expected links come from.
constexpr qint64 EveningEnd = 1768522500;    // 2026-01-16 00:15:00 UTC
// The now of most rows is 12600 seconds after the start, so {offset} gives 12600 and {offset:60}
// gives 210. Its local hour {lutc:H} is 03 in Warsaw (UTC+1) and 21 in New York (UTC-5).
constexpr qint64 EveningLater = 1768528800;  // 2026-01-16 02:00:00 UTC
// Thirty minutes into the programme and before its end, so rows using it see a programme still
// airing.
constexpr qint64 EveningOnNow = 1768518000;  // 2026-01-15 23:00:00 UTC
// A programme from 01:30 to 03:30 in Warsaw on the night its clocks go forward: one hour long.
constexpr qint64 SpringStart = 1774744200;  // 2026-03-29 01:30 CET
// The Warsaw wall clock moves two hours from the start, but only 3600 seconds pass, because the
// skipped hour is never lived.
constexpr qint64 SpringEnd = 1774747800;    // 2026-03-29 03:30 CEST
// After the end, so the spring rows see a finished programme.
constexpr qint64 SpringLater = 1774760400;  // 2026-03-29 05:00 UTC

// Facts for a row: the mode, an optional template, an archive of 7 days and a correction in hours.
// With 7 days, the Evening programme, which started 6300 seconds before its end, stays inside the
// archive at every now used here.
CatchupFacts facts(Mode mode, QByteArray source = {}, double correction = 0)
{
    return CatchupFacts{mode, std::move(source), 7, correction};
}

// Setting TZ alone is not enough: tzset makes the C library reread it, so local-time conversions
// made after this call use the new zone.
void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

} // namespace

// The link of a past programme in each catch-up mode, exactly as its archive server must see
// it, with the calendar fields in the local time of two zones.
class TestCatchupLink : public QObject
{
    Q_OBJECT

private slots:
    // qgetenv gives a null array when TZ is unset, and cleanupTestCase relies on that to tell
    // unset apart from set.
    void initTestCase() { m_zone = qgetenv("TZ"); }
    void cleanupTestCase()
    {
        // Puts TZ back as it was, unsetting it if it had not been set, so the zone changes made by
        // useZone do not outlive this test case.
        if (m_zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        // Needed again so the restored TZ takes effect in the C library.
        tzset();
    }

    // Each row gives the live link, the facts, the programme's start and end, the moment taken as
    // now, an optional programme id, and the link expected when the local zone is Warsaw and when
    // it is New York.
    void buildsTheArchiveLink_data()
    {
        QTest::addColumn<QByteArray>("streamLink");
        QTest::addColumn<CatchupFacts>("facts");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QByteArray>("catchupId");
        QTest::addColumn<QByteArray>("warsaw");
        QTest::addColumn<QByteArray>("newYork");

        const QByteArray live("http://127.0.0.1/live/one.m3u8");
        // Calendar fields {Y} {m} {d} {H} {M} {S} follow the local zone (23:30 in Warsaw, 17:30 in
        // New York). {utc}, {utcend} and {duration} are zone-free seconds, so they match in both
        // columns.
        QTest::newRow("default: calendar fields and seconds")
            << live
            << facts(Mode::Default, "http://127.0.0.1:8080/archive/{Y}/{m}/{d}/{H}-{M}-{S}.ts?from={utc}&to={utcend}&len={duration}")
            << EveningStart << EveningEnd << EveningLater << QByteArray()
            << QByteArray("http://127.0.0.1:8080/archive/2026/01/15/23-30-00.ts?from=1768516200&to=1768522500&len=6300")
            << QByteArray("http://127.0.0.1:8080/archive/2026/01/15/17-30-00.ts?from=1768516200&to=1768522500&len=6300");
        // Several spellings of placeholders. {utc:YmdHMS} and ${end:Y-m-d H:M} format a time by
        // letters in local time, the end reading 01:15 in Warsaw and 19:15 in New York. {lutc},
        // ${now} and ${timestamp} all give now. ${start} and ${end} give raw seconds. A number
        // after a colon divides, so {duration:60} is 6300/60 = 105 and {offset:60} is 12600/60 =
        // 210.
        QTest::newRow("default: every placeholder form")
            << live
            << facts(Mode::Default, "http://127.0.0.1/a?b={utc:YmdHMS}&e=${end:Y-m-d H:M}&h={lutc:H}&n=${now}&t=${timestamp}"
                                    "&l={lutc}&s=${start}&f=${end}&min={duration:60}&ago={offset:60}&o=${offset}&p={offset}")
            << EveningStart << EveningEnd << EveningLater << QByteArray()
            << QByteArray("http://127.0.0.1/a?b=20260115233000&e=2026-01-16 01:15&h=03&n=1768528800&t=1768528800"
                          "&l=1768528800&s=1768516200&f=1768522500&min=105&ago=210&o=12600&p=12600")
            << QByteArray("http://127.0.0.1/a?b=20260115173000&e=2026-01-15 19:15&h=21&n=1768528800&t=1768528800"
                          "&l=1768528800&s=1768516200&f=1768522500&min=105&ago=210&o=12600&p=12600");
        // Text that only looks like a placeholder passes through unchanged: a JSON-like brace, a
        // dollar before a digit and a lone opening brace. The real {utc} after them is still
        // replaced.
        QTest::newRow("default: braces and dollars that are no placeholder")
            << live << facts(Mode::Default, "http://127.0.0.1/a?j={\"x\":1}&p=$5&q={&s={utc}") << EveningStart << EveningEnd
            << EveningLater << QByteArray() << QByteArray("http://127.0.0.1/a?j={\"x\":1}&p=$5&q={&s=1768516200")
            << QByteArray("http://127.0.0.1/a?j={\"x\":1}&p=$5&q={&s=1768516200");
        // A correction of -2.5 moves the calendar fields back two and a half hours, from 23:30 to
        // 21:00 in Warsaw and from 17:30 to 15:00 in New York. {utc} keeps the true start.
        QTest::newRow("default: catchup-correction moves the calendar, not the seconds")
            << live << facts(Mode::Default, "http://127.0.0.1/a/{Y}{m}{d}/{H}{M}?u={utc}", -2.5) << EveningStart
            << EveningEnd << EveningLater << QByteArray() << QByteArray("http://127.0.0.1/a/20260115/2100?u=1768516200")
            << QByteArray("http://127.0.0.1/a/20260115/1500?u=1768516200");
        // Across the spring change, the local end reads 03:30 while len stays 3600. In New York,
        // at UTC-4 by these numbers, the same hour runs from 20:30 to 21:30 on the previous day.
        QTest::newRow("default: the night clocks go forward")
            << live << facts(Mode::Default, "http://127.0.0.1/a?from={Y}-{m}-{d}T{H}:{M}&to=${end:Y-m-dTH:M}&len={duration}")
            << SpringStart << SpringEnd << SpringLater << QByteArray()
            << QByteArray("http://127.0.0.1/a?from=2026-03-29T01:30&to=2026-03-29T03:30&len=3600")
            << QByteArray("http://127.0.0.1/a?from=2026-03-28T20:30&to=2026-03-28T21:30&len=3600");
        // Append mode adds the filled-in template to the end of the live link; {H} is local, so it
        // gives 23 in Warsaw and 17 in New York.
        QTest::newRow("append") << live << facts(Mode::Append, "?utc={utc}&lutc={lutc}&h={H}") << EveningStart << EveningEnd
                                << EveningLater << QByteArray()
                                << QByteArray("http://127.0.0.1/live/one.m3u8?utc=1768516200&lutc=1768528800&h=23")
                                << QByteArray("http://127.0.0.1/live/one.m3u8?utc=1768516200&lutc=1768528800&h=17");
        // Shift mode needs no template: it adds utc as the start and lutc as now.
        QTest::newRow("shift") << live << facts(Mode::Shift) << EveningStart << EveningEnd << EveningLater << QByteArray()
                               << QByteArray("http://127.0.0.1/live/one.m3u8?utc=1768516200&lutc=1768528800")
                               << QByteArray("http://127.0.0.1/live/one.m3u8?utc=1768516200&lutc=1768528800");
        // When the live link already has a query, the shift parameters follow it with & rather
        // than a second ?.
        QTest::newRow("shift: a link with a query")
            << QByteArray("http://127.0.0.1/live/one.m3u8?token=abc") << facts(Mode::Shift) << EveningStart << EveningEnd
            << EveningLater << QByteArray() << QByteArray("http://127.0.0.1/live/one.m3u8?token=abc&utc=1768516200&lutc=1768528800")
            << QByteArray("http://127.0.0.1/live/one.m3u8?token=abc&utc=1768516200&lutc=1768528800");
        // In this mode a link ending in mpegts becomes timeshift_abs-<start>.ts in the same
        // folder, and it keeps its query.
        QTest::newRow("flussonic: mpegts") << QByteArray("http://127.0.0.1:8888/151/mpegts?token=t") << facts(Mode::Flussonic)
                                           << EveningStart << EveningEnd << EveningLater << QByteArray()
                                           << QByteArray("http://127.0.0.1:8888/151/timeshift_abs-1768516200.ts?token=t")
                                           << QByteArray("http://127.0.0.1:8888/151/timeshift_abs-1768516200.ts?token=t");
        // The mpegts form carries no length, so a programme still airing gets the same link as an
        // ended one.
        QTest::newRow("flussonic: mpegts, on now")
            << QByteArray("http://127.0.0.1:8888/151/mpegts") << facts(Mode::Flussonic) << EveningStart << EveningEnd
            << EveningOnNow << QByteArray() << QByteArray("http://127.0.0.1:8888/151/timeshift_abs-1768516200.ts")
            << QByteArray("http://127.0.0.1:8888/151/timeshift_abs-1768516200.ts");
        // An index.m3u8 link of an ended programme becomes index-<start>-<duration>.m3u8, here
        // with 6300 seconds.
        QTest::newRow("flussonic: index.m3u8, ended")
            << QByteArray("http://127.0.0.1:8888/325/index.m3u8?token=s") << facts(Mode::Flussonic) << EveningStart
            << EveningEnd << EveningLater << QByteArray() << QByteArray("http://127.0.0.1:8888/325/index-1768516200-6300.m3u8?token=s")
            << QByteArray("http://127.0.0.1:8888/325/index-1768516200-6300.m3u8?token=s");
        // mono.m3u8 is rewritten the same way as index.m3u8.
        QTest::newRow("flussonic: mono.m3u8, ended")
            << QByteArray("http://127.0.0.1:8888/325/mono.m3u8") << facts(Mode::Flussonic) << EveningStart << EveningEnd
            << EveningLater << QByteArray() << QByteArray("http://127.0.0.1:8888/325/mono-1768516200-6300.m3u8")
            << QByteArray("http://127.0.0.1:8888/325/mono-1768516200-6300.m3u8");
        // A programme that has not ended (now is EveningOnNow) gets the word now in place of the
        // duration.
        QTest::newRow("flussonic: index.m3u8, on now")
            << QByteArray("http://127.0.0.1:8888/325/index.m3u8?token=s") << facts(Mode::Flussonic) << EveningStart
            << EveningEnd << EveningOnNow << QByteArray() << QByteArray("http://127.0.0.1:8888/325/index-1768516200-now.m3u8?token=s")
            << QByteArray("http://127.0.0.1:8888/325/index-1768516200-now.m3u8?token=s");
        // The path user/pass/id becomes timeshift/user/pass/<minutes>/<local date:HH-MM>/id.ts.
        // Here that is 105 minutes, with 23-30 or 17-30 by zone.
        QTest::newRow("xc") << QByteArray("http://127.0.0.1:8080/user/pass/1477") << facts(Mode::XtreamCodes) << EveningStart
                            << EveningEnd << EveningLater << QByteArray()
                            << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/105/2026-01-15:23-30/1477.ts")
                            << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/105/2026-01-15:17-30/1477.ts");
        // A live/ prefix is dropped, and an m3u8 ending is kept instead of .ts.
        QTest::newRow("xc: live, m3u8") << QByteArray("http://127.0.0.1:8080/live/user/pass/1477.m3u8")
                                        << facts(Mode::XtreamCodes) << EveningStart << EveningEnd << EveningLater << QByteArray()
                                        << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/105/2026-01-15:23-30/1477.m3u8")
                                        << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/105/2026-01-15:17-30/1477.m3u8");
        // Across the spring change the length counts real time, 60 minutes. The start reads 01-30
        // in Warsaw and 20-30 on the previous day in New York.
        QTest::newRow("xc: the night clocks go forward")
            << QByteArray("http://127.0.0.1:8080/user/pass/7") << facts(Mode::XtreamCodes) << SpringStart << SpringEnd
            << SpringLater << QByteArray() << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/60/2026-03-29:01-30/7.ts")
            << QByteArray("http://127.0.0.1:8080/timeshift/user/pass/60/2026-03-28:20-30/7.ts");
        // Without a template, vod mode plays the programme's own id as the link, whatever the live
        // link is.
        QTest::newRow("vod: the programme's id") << live << facts(Mode::Vod) << EveningStart << EveningEnd << EveningLater
                                                 << QByteArray("http://127.0.0.1/vod/ep1.m3u8")
                                                 << QByteArray("http://127.0.0.1/vod/ep1.m3u8")
                                                 << QByteArray("http://127.0.0.1/vod/ep1.m3u8");
        // A vod template fills {catchup-id} from the programme's id alongside the usual
        // placeholders.
        QTest::newRow("vod: template") << live << facts(Mode::Vod, "http://127.0.0.1/vod?id={catchup-id}&at={utc}")
                                       << EveningStart << EveningEnd << EveningLater << QByteArray("ep1")
                                       << QByteArray("http://127.0.0.1/vod?id=ep1&at=1768516200")
                                       << QByteArray("http://127.0.0.1/vod?id=ep1&at=1768516200");
    }
    // Each row is checked in both zones in turn. The reason is compared first, so a wrongly
    // refused row fails showing its reason rather than just an empty link.
    void buildsTheArchiveLink()
    {
        QFETCH(QByteArray, streamLink);
        QFETCH(CatchupFacts, facts);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, now);
        QFETCH(QByteArray, catchupId);
        QFETCH(QByteArray, warsaw);
        QFETCH(QByteArray, newYork);
        const CatchupProgramme programme{start, end, catchupId};
        for (const auto &[zone, expected] : {std::pair{QByteArray("Europe/Warsaw"), warsaw},
                                             std::pair{QByteArray("America/New_York"), newYork}}) {
            // The zone must be set before the call, since calendar fields are made from local time
            // when CatchupLink runs.
            useZone(zone);
            const CatchupLinkResult result = CatchupLink(streamLink, facts, programme, now);
            QCOMPARE(result.reason, QString());
            QCOMPARE(result.link, expected);
        }
    }

    // Rows that must give no link. Each gives the facts, the programme and a fragment that the
    // reason has to contain.
    void tellsWhyThereIsNoLink_data()
    {
        QTest::addColumn<QByteArray>("streamLink");
        QTest::addColumn<CatchupFacts>("facts");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QByteArray>("catchupId");
        QTest::addColumn<QString>("saying");

        const QByteArray live("http://127.0.0.1/live/one.m3u8");
        // The same now that tellsWhyThereIsNoLink passes, so the starts below, measured from it,
        // land where their row names say.
        const qint64 now = EveningLater;
        // Default-built facts stand for a channel with no catch-up at all.
        QTest::newRow("no archive") << live << CatchupFacts{} << EveningStart << EveningEnd << QByteArray()
                                    << QStringLiteral("no archive");
        // Starts a minute after now.
        QTest::newRow("not begun") << live << facts(Mode::Shift) << now + 60 << now + 3600 << QByteArray()
                                   << QStringLiteral("not begun");
        // Eight days back is beyond the 7 days that facts() gives.
        QTest::newRow("older than the archive")
            << live << facts(Mode::Shift) << now - 8 * 86400 << now - 8 * 86400 + 3600 << QByteArray()
            << QStringLiteral("older than the channel's archive");
        // Start equal to end gives zero length.
        QTest::newRow("no length") << live << facts(Mode::Shift) << EveningStart << EveningStart << QByteArray()
                                   << QStringLiteral("no length");
        // Default and append modes both refuse without a template, and the reason names
        // catchup-source.
        QTest::newRow("default without template") << live << facts(Mode::Default) << EveningStart << EveningEnd
                                                  << QByteArray() << QStringLiteral("catchup-source");
        QTest::newRow("append without template") << live << facts(Mode::Append) << EveningStart << EveningEnd
                                                 << QByteArray() << QStringLiteral("catchup-source");
        // This mode rewrites the mpegts, index.m3u8 and mono.m3u8 forms seen above; a .ts link, or
        // a link with no path, is refused.
        QTest::newRow("flussonic: another kind of link")
            << QByteArray("http://127.0.0.1:8888/325/live.ts") << facts(Mode::Flussonic) << EveningStart << EveningEnd
            << QByteArray() << QStringLiteral("Flussonic");
        QTest::newRow("flussonic: no path") << QByteArray("http://127.0.0.1:8888") << facts(Mode::Flussonic) << EveningStart
                                            << EveningEnd << QByteArray() << QStringLiteral("Flussonic");
        // The timeshift form is refused for a link that has a query, or fewer path parts than
        // user/pass/id.
        QTest::newRow("xc: a query") << QByteArray("http://127.0.0.1:8080/user/pass/1477?x=1") << facts(Mode::XtreamCodes)
                                     << EveningStart << EveningEnd << QByteArray() << QStringLiteral("Xtream Codes");
        QTest::newRow("xc: too short a path") << QByteArray("http://127.0.0.1:8080/pass/1477") << facts(Mode::XtreamCodes)
                                              << EveningStart << EveningEnd << QByteArray() << QStringLiteral("Xtream Codes");
        // An unknown name is refused and quoted as it was written in the template.
        QTest::newRow("unknown placeholder") << live << facts(Mode::Default, "http://127.0.0.1/a?x={foo}") << EveningStart
                                             << EveningEnd << QByteArray() << QStringLiteral("\"{foo}\"");
        // utc is accepted in brace form but refused when written as ${utc}.
        QTest::newRow("a brace name in dollar form") << live << facts(Mode::Default, "http://127.0.0.1/a?x=${utc}")
                                                     << EveningStart << EveningEnd << QByteArray()
                                                     << QStringLiteral("\"${utc}\"");
        // A divider of zero is refused rather than used.
        QTest::newRow("a divider of nothing") << live << facts(Mode::Default, "http://127.0.0.1/a?x={duration:0}")
                                              << EveningStart << EveningEnd << QByteArray()
                                              << QStringLiteral("\"{duration:0}\"");
        // A single calendar field takes no format after a colon.
        QTest::newRow("a field with a form") << live << facts(Mode::Default, "http://127.0.0.1/a?x={Y:Ymd}") << EveningStart
                                             << EveningEnd << QByteArray() << QStringLiteral("\"{Y:Ymd}\"");
        // Vod mode without a template needs the programme's id, and so does any template that
        // names {catchup-id}.
        QTest::newRow("vod without the programme's id") << live << facts(Mode::Vod) << EveningStart << EveningEnd
                                                        << QByteArray() << QStringLiteral("catch-up id");
        QTest::newRow("template wanting the programme's id")
            << live << facts(Mode::Default, "http://127.0.0.1/a?id={catchup-id}") << EveningStart << EveningEnd << QByteArray()
            << QStringLiteral("catch-up id");
    }
    // Every row uses EveningLater as now. The link must be empty, and the reason must contain the
    // row's fragment; the reason is printed when it does not.
    void tellsWhyThereIsNoLink()
    {
        QFETCH(QByteArray, streamLink);
        QFETCH(CatchupFacts, facts);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QByteArray, catchupId);
        QFETCH(QString, saying);
        const CatchupLinkResult result = CatchupLink(streamLink, facts, {start, end, catchupId}, EveningLater);
        QCOMPARE(result.link, QByteArray());
        QVERIFY2(result.reason.contains(saying), qPrintable(result.reason));
    }

    // Start times around the archive's reach, with now at EveningLater. A start exactly 3 days
    // back is in, and one a second earlier is out. A start at now is in, and one a second later is
    // not. Zero days acts as one day, and default facts have no archive.
    void archiveReachesItsDaysBack_data()
    {
        QTest::addColumn<CatchupFacts>("facts");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("inArchive");

        const qint64 now = EveningLater;
        const CatchupFacts threeDays{Mode::Shift, {}, 3, 0};
        QTest::newRow("just within its days") << threeDays << now - 3 * 86400 << true;
        QTest::newRow("a second beyond") << threeDays << now - 3 * 86400 - 1 << false;
        QTest::newRow("on now") << threeDays << now << true;
        QTest::newRow("to come") << threeDays << now + 1 << false;
        QTest::newRow("days not said: one") << CatchupFacts{Mode::Shift, {}, 0, 0} << now - 86400 << true;
        QTest::newRow("days not said: not two") << CatchupFacts{Mode::Shift, {}, 0, 0} << now - 86400 - 1 << false;
        QTest::newRow("no archive") << CatchupFacts{} << now - 60 << false;
    }
    void archiveReachesItsDaysBack()
    {
        QFETCH(CatchupFacts, facts);
        QFETCH(qint64, start);
        QFETCH(bool, inArchive);
        QCOMPARE(InCatchupArchive(facts, start, EveningLater), inArchive);
    }

private:
    // TZ as it was when the test case began, or null when it was unset.
    QByteArray m_zone;
};

// QTEST_GUILESS_MAIN runs the test under a QCoreApplication, which is enough since nothing here
// draws.
QTEST_GUILESS_MAIN(TestCatchupLink)
#include "test_catchup_link.moc"
