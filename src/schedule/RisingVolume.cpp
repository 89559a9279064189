/*
 * Computes an alarm's volume from the milliseconds since it began, on the schedule's clock.
 */
#include "RisingVolume.h"

#include "ScheduleClock.h"

#include <algorithm>

int AlarmVolumeAt(int startVolume, int volume, qint64 elapsedMsecs)
{
    const int from = std::min(startVolume, volume);
    const qint64 elapsed = std::clamp<qint64>(elapsedMsecs, 0, AlarmRiseMsecs);
    // Integer steps: with a start volume of 5, a volume of 50 and 15000 ms elapsed, the result is
    // 5 + 45 * 15000 / 30000 = 27. Times before 0 or past the rise clamp to the ends.
    return from + int((volume - from) * elapsed / AlarmRiseMsecs);
}

RisingVolume::RisingVolume(const ScheduleClock &clock, const Alarm &alarm)
    : m_clock(clock)
    , m_began(clock.nowMsecs())
    , m_startVolume(alarm.startVolume)
    , m_volume(alarm.volume)
{
}

int RisingVolume::volumeNow() const
{
    return AlarmVolumeAt(m_startVolume, m_volume, elapsedMsecs());
}

bool RisingVolume::hasRisen() const
{
    return elapsedMsecs() >= AlarmRiseMsecs;
}

qint64 RisingVolume::elapsedMsecs() const
{
    return m_clock.nowMsecs() - m_began;
}
