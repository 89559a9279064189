/*
 * Finds and formats what a channel shows at a moment. The guide's times stay unshifted: the moment
 * is moved back by the station's shift for the search, and only the programmes returned are moved
 * forward again.
 */
#include "NowNext.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

qint64 shiftSeconds(double shiftHours)
{
    // Rounded to whole seconds: a shift of 1.5 hours is 5400, and one of −0.5 hours is −1800.
    return std::llround(shiftHours * 3600);
}

GuideProgramme shifted(GuideProgramme programme, qint64 by)
{
    programme.start += by;
    programme.stop += by;
    return programme;
}

QString clockTime(qint64 utc, const QTimeZone &zone)
{
    return QDateTime::fromSecsSinceEpoch(utc, zone).toString(QStringLiteral("HH:mm"));
}

} // namespace

QList<GuideProgramme> ShiftedProgrammes(const GuideChannel &channel, double shiftHours)
{
    const qint64 by = shiftSeconds(shiftHours);
    QList<GuideProgramme> programmes;
    programmes.reserve(channel.programmes.size());
    for (const GuideProgramme &programme : channel.programmes)
        programmes.append(shifted(programme, by));
    return programmes;
}

NowNext ProgrammesAt(const GuideChannel &channel, qint64 utc, double shiftHours)
{
    const qint64 by = shiftSeconds(shiftHours);
    // Moving the moment rather than every programme lets the search run on unshifted times. The
    // programmes must be sorted by start, as upper_bound needs.
    const qint64 at = utc - by;
    const auto &programmes = channel.programmes;
    // The first programme that starts after the moment; the one before it may be on.
    const auto after = std::upper_bound(programmes.cbegin(), programmes.cend(), at,
                                        [](qint64 moment, const GuideProgramme &p) { return moment < p.start; });
    // With 10:00–11:00 and 11:00–12:00, at 10:30 the first is now and the second is next. At 11:00
    // the second is now and next is none, since a programme whose stop equals the moment is over.
    NowNext found;
    // A gap between programmes leaves now empty while next may still be set.
    if (after != programmes.cbegin() && std::prev(after)->stop > at)
        found.now = shifted(*std::prev(after), by);
    if (after != programmes.cend())
        found.next = shifted(*after, by);
    return found;
}

std::optional<qint64> NextChangeAfter(const GuideChannel &channel, qint64 utc, double shiftHours)
{
    const NowNext programmes = ProgrammesAt(channel, utc, shiftHours);
    std::optional<qint64> change;
    if (programmes.now)
        change = programmes.now->stop;
    // Both times are already shifted, so the answer is on the same scale as utc. The earlier of
    // the two wins, which matters when programmes overlap.
    if (programmes.next && (!change || programmes.next->start < *change))
        change = programmes.next->start;
    return change;
}

QString NowNextText(const NowNext &programmes, const QTimeZone &zone)
{
    QStringList parts;
    if (programmes.now)
        parts.append(QStringLiteral("Now: %1 (%2-%3)")
                         .arg(programmes.now->title, clockTime(programmes.now->start, zone),
                              clockTime(programmes.now->stop, zone)));
    if (programmes.next)
        parts.append(QStringLiteral("Next: %1 (%2)").arg(programmes.next->title, clockTime(programmes.next->start, zone)));
    return parts.join(QStringLiteral(" / "));
}
