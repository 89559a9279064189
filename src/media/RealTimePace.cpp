/*
 * Measures how far received sound runs ahead of the wall clock, from the first byte on.
 */
#include "RealTimePace.h"

RealTimePace::RealTimePace(AudioFrames::Kind kind, qint64 leadMs, qint64 mostBytesPerSecond, Clock clock)
    : m_leadMs(leadMs)
    , m_clock(std::move(clock))
    , m_sound(kind, mostBytesPerSecond)
{
}

void RealTimePace::received(QByteArrayView sound)
{
    if (m_firstSoundMs < 0)
        m_firstSoundMs = m_clock();
    m_sound.received(sound);
}

qint64 RealTimePace::waitMs() const
{
    if (m_firstSoundMs < 0)
        return 0;
    // For example, 5000 ms of sound received 3000 ms after the first byte, with a 1000 ms lead,
    // waits 1000 ms.
    const qint64 ahead = qRound64(m_sound.microseconds() / 1000) - (m_clock() - m_firstSoundMs);
    return qMax<qint64>(0, ahead - m_leadMs);
}
