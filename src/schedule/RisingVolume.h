#pragma once

#include "ScheduleEntries.h"

class ScheduleClock;

// An alarm wakes gently: its sound rises from its start volume to its set volume in a
// straight line over the first AlarmRiseMsecs, and stays there. A start volume above the set
// one starts at the set one: an alarm never plays louder than it was set.
inline constexpr qint64 AlarmRiseMsecs = 30000;

int AlarmVolumeAt(int startVolume, int volume, qint64 elapsedMsecs);

// The volume of an alarm that began when this was made, on the clock given. The player sets
// it on a short tick until hasRisen().
class RisingVolume
{
public:
    RisingVolume(const ScheduleClock &clock, const Alarm &alarm);

    int volumeNow() const;
    bool hasRisen() const;

private:
    qint64 elapsedMsecs() const;

    const ScheduleClock &m_clock;
    const qint64 m_began;
    const int m_startVolume;
    const int m_volume;
};
