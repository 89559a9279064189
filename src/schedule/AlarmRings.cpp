#include "AlarmRings.h"

#include <QDateTime>

#include <algorithm>

namespace {

// A week holds a ring of every alarm; a day more for a week that summer time makes longer.
constexpr int DaysLooked = 8;
constexpr qint64 DaysLookedSeconds = qint64(DaysLooked) * 24 * 3600;

qint64 ringOn(const Alarm &alarm, QDate date)
{
    const QDateTime ring(date, QTime(alarm.minuteOfDay / 60, alarm.minuteOfDay % 60));
    // A time that summer time skips that day rings as much later as the clock jumps.
    if (ring.isValid())
        return ring.toSecsSinceEpoch();
    return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch() + qint64(alarm.minuteOfDay) * 60;
}

} // namespace

qint64 NextAlarmRing(const Alarm &alarm, qint64 after)
{
    const QDate first = QDateTime::fromSecsSinceEpoch(after).date();
    for (int day = 0; day <= DaysLooked; ++day) {
        const QDate date = first.addDays(day);
        if (!alarm.ringsOn(date.dayOfWeek()))
            continue;
        const qint64 ring = ringOn(alarm, date);
        if (ring > after)
            return ring;
    }
    Q_UNREACHABLE();
}

std::optional<qint64> LastAlarmRing(const Alarm &alarm, qint64 from, qint64 to)
{
    std::optional<qint64> last;
    // Rings more than a week before the end are not the last one: no need to go through them.
    for (qint64 ring = NextAlarmRing(alarm, std::max(from, to - DaysLookedSeconds)); ring <= to;
         ring = NextAlarmRing(alarm, ring))
        last = ring;
    return last;
}
