#include "RealTimePace.h"

RealTimePace::RealTimePace(AudioFrames::Kind kind, qint64 leadMs, qint64 mostBytesPerSecond, Clock clock)
    : m_kind(kind)
    , m_headerSize(AudioFrames::headerSize(kind))
    , m_leadMs(leadMs)
    , m_leastMicrosecondsPerByte(1e6 / double(qMax<qint64>(1, mostBytesPerSecond)))
    , m_clock(std::move(clock))
    , m_microsecondsPerByte(m_leastMicrosecondsPerByte)
{
}

void RealTimePace::received(QByteArrayView sound)
{
    if (m_firstSoundMs < 0)
        m_firstSoundMs = m_clock();
    if (m_headerSize == 0) {
        m_receivedMicroseconds += double(sound.size()) * m_microsecondsPerByte;
        return;
    }
    qsizetype at = 0;
    while (at < sound.size()) {
        if (m_frameLeft > 0) {
            const qsizetype taken = qMin(m_frameLeft, sound.size() - at);
            m_receivedMicroseconds += double(taken) * m_microsecondsPerByte;
            m_frameLeft -= taken;
            at += taken;
            continue;
        }
        const qsizetype taken = qMin(m_headerSize - m_header.size(), sound.size() - at);
        m_header.append(sound.sliced(at, taken));
        at += taken;
        if (m_header.size() == m_headerSize)
            takeHeader();
    }
}

// A frame's header starts the next frame at its own rate; anything else is one byte at the
// last rate, and the header is looked for from the byte after it.
void RealTimePace::takeHeader()
{
    const std::optional<AudioFrames::Header> header = AudioFrames::headerAt(m_kind, m_header);
    if (!header) {
        m_receivedMicroseconds += m_microsecondsPerByte;
        m_header.remove(0, 1);
        return;
    }
    const double frameMicroseconds = 1e6 * header->samples / header->sampleRate;
    m_microsecondsPerByte = qMax(frameMicroseconds / double(header->length), m_leastMicrosecondsPerByte);
    m_receivedMicroseconds += double(m_headerSize) * m_microsecondsPerByte;
    m_frameLeft = header->length - m_headerSize;
    m_header.clear();
}

qint64 RealTimePace::waitMs() const
{
    if (m_firstSoundMs < 0)
        return 0;
    const qint64 ahead = qRound64(m_receivedMicroseconds / 1000) - (m_clock() - m_firstSoundMs);
    return qMax<qint64>(0, ahead - m_leadMs);
}
