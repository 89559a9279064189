/*
 * Counts consecutive early clean ends; breaks and long plays reset the count and reconnect.
 */
#include "LiveEndPolicy.h"

LiveEndPolicy::Decision LiveEndPolicy::afterInterruption(bool clean, qint64 playedMs)
{
    if (!clean || playedMs >= LongPlayMs) {
        m_shortEnds = 0;
        return Decision::Reconnect;
    }
    ++m_shortEnds;
    return m_declaredLive && m_shortEnds < MaxShortEnds ? Decision::Reconnect : Decision::End;
}
