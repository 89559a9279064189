#pragma once

#include "AudioFrames.h"
#include "SoundClock.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// How far the sound read from a station kept ready runs ahead of real time. Its ring keeps
// only the newest few seconds, so what is read faster than the station plays only replaces
// sound that is thrown away: a neighbour sending as fast as the line allows would cost the
// listener's bandwidth and a core for nothing. Reading waits while the sound received is more
// than a lead ahead of the time since its first byte, which holds the connection to the
// stream's own rate once the lead has come.
//
// The sound's time comes from its frames (SoundClock), with the most that is ever read as the
// rate of bytes outside them.
class RealTimePace
{
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    RealTimePace(AudioFrames::Kind kind, qint64 leadMs, qint64 mostBytesPerSecond, Clock clock);

    void received(QByteArrayView sound);
    // How long reading waits before more may come; 0 when it may now.
    qint64 waitMs() const;

private:
    const qint64 m_leadMs;
    const Clock m_clock;
    qint64 m_firstSoundMs = -1;
    SoundClock m_sound;
};
