#pragma once

#include "AudioFrames.h"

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
// The sound's time comes from its frames: each header tells its samples and rate, and the
// frames are followed from one to the next. Bytes outside frames, and a kind without frames,
// count at the rate of the last frame, or at the most that is ever read before the first;
// no frame counts as faster than that most either.
class RealTimePace
{
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    RealTimePace(AudioFrames::Kind kind, qint64 leadMs, qint64 mostBytesPerSecond, Clock clock);

    void received(QByteArrayView sound);
    // How long reading waits before more may come; 0 when it may now.
    qint64 waitMs() const;

private:
    void takeHeader();

    const AudioFrames::Kind m_kind;
    const qsizetype m_headerSize;
    const qint64 m_leadMs;
    const double m_leastMicrosecondsPerByte;
    const Clock m_clock;
    qint64 m_firstSoundMs = -1;
    double m_receivedMicroseconds = 0;
    double m_microsecondsPerByte;  // of the frame being read, or of the last one
    qsizetype m_frameLeft = 0;     // its bytes still to come
    QByteArray m_header;           // a header's first bytes, while the rest is to come
};
