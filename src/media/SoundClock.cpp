/*
 * Counts playing time byte by byte: header bytes are gathered across pieces, each complete header
 * sets the rate for its frame, and the frame's remaining bytes are then counted at that rate.
 */
#include "SoundClock.h"

#include <cmath>

SoundClock::SoundClock(AudioFrames::Kind kind, qint64 mostBytesPerSecond)
    : m_kind(kind)
    , m_headerSize(AudioFrames::headerSize(kind))
    , m_leastMicrosecondsPerByte(1e6 / double(qMax<qint64>(1, mostBytesPerSecond)))
    , m_microsecondsPerByte(m_leastMicrosecondsPerByte)
{
}

void SoundClock::received(QByteArrayView sound)
{
    if (m_headerSize == 0) {
        m_microseconds += double(sound.size()) * m_microsecondsPerByte;
        return;
    }
    qsizetype at = 0;
    while (at < sound.size()) {
        if (m_frameLeft > 0) {
            const qsizetype taken = qMin(m_frameLeft, sound.size() - at);
            m_microseconds += double(taken) * m_microsecondsPerByte;
            m_frameLeft -= taken;
            at += taken;
            continue;
        }
        // A header split between pieces is gathered until it is whole.
        const qsizetype taken = qMin(m_headerSize - m_header.size(), sound.size() - at);
        m_header.append(sound.sliced(at, taken));
        at += taken;
        if (m_header.size() == m_headerSize)
            takeHeader();
    }
}

// A frame's header starts the next frame at its own rate; anything else is one byte at the
// last rate, and the header is looked for from the byte after it.
void SoundClock::takeHeader()
{
    const std::optional<AudioFrames::Header> header = AudioFrames::headerAt(m_kind, m_header);
    if (!header) {
        m_microseconds += m_microsecondsPerByte;
        m_header.remove(0, 1);
        return;
    }
    // For example, 1152 samples at 44100 Hz last about 26122 µs; over 418 bytes that is about 62.5
    // µs per byte.
    const double frameMicroseconds = 1e6 * header->samples / header->sampleRate;
    m_microsecondsPerByte = qMax(frameMicroseconds / double(header->length), m_leastMicrosecondsPerByte);
    m_microseconds += double(m_headerSize) * m_microsecondsPerByte;
    // The header's own bytes were counted just above.
    m_frameLeft = header->length - m_headerSize;
    m_header.clear();
}

qsizetype SoundClock::bytesFor(double microseconds) const
{
    // Never 0, so a piece always moves on.
    return qMax<qsizetype>(1, qsizetype(std::ceil(microseconds / m_microsecondsPerByte)));
}
