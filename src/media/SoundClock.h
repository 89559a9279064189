#pragma once

#include "AudioFrames.h"

#include <QByteArray>
#include <QByteArrayView>

// The playing time of a stream's sound as its bytes come, by its frames: each header tells its
// samples and rate, and the frames are followed from one to the next, whatever pieces the bytes
// come in. Bytes outside frames, and a kind without frames, count at the rate of the last
// frame, or at the most bytes a second before the first; no frame counts as faster than that
// most either, so that the clock moves on however false the bytes are.
class SoundClock
{
public:
    SoundClock(AudioFrames::Kind kind, qint64 mostBytesPerSecond);

    void received(QByteArrayView sound);
    // The playing time of everything received.
    double microseconds() const { return m_microseconds; }
    // How many bytes from here on end the frame being received, or, while only part of a
    // header came, complete that header (0 between frames): a piece cut at the end of a frame
    // ends where the next one starts.
    qsizetype bytesToFrameEnd() const { return m_header.isEmpty() ? m_frameLeft : m_headerSize - m_header.size(); }
    // The bytes of about that long at the present rate.
    qsizetype bytesFor(double microseconds) const;

private:
    void takeHeader();

    const AudioFrames::Kind m_kind;
    const qsizetype m_headerSize;
    const double m_leastMicrosecondsPerByte;
    double m_microseconds = 0;
    double m_microsecondsPerByte;  // of the frame being received, or of the last one
    qsizetype m_frameLeft = 0;     // its bytes still to come
    QByteArray m_header;           // a header's first bytes, while the rest is to come
};
