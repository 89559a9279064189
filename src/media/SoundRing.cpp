/*
 * Keeps a station's newest sound as clock-stamped pieces, oldest first: append() adds a piece and
 * trims, and fromFrameStart() joins the pieces and skips to the first frame start AudioFrames
 * finds.
 */
#include "SoundRing.h"

SoundRing::SoundRing(qint64 maxAgeMs, qsizetype maxBytes, Clock clock)
    : m_maxAgeMs(maxAgeMs)
    , m_maxBytes(maxBytes)
    , m_clock(std::move(clock))
{
}

void SoundRing::append(const QByteArray &sound)
{
    if (sound.isEmpty())
        return;
    m_pieces.push_back({m_clock(), sound});
    m_size += sound.size();
    dropOld();
}

// Whole pieces go by age; the byte bound may cut into the oldest piece, as the frame start is
// looked for afterwards anyway.
void SoundRing::dropOld()
{
    const qint64 now = m_clock();
    // The newest piece stays however old, so a station that has gone quiet still has sound to
    // start from.
    while (m_pieces.size() > 1 && now - m_pieces.front().arrivedMs > m_maxAgeMs) {
        m_size -= m_pieces.front().sound.size();
        m_pieces.pop_front();
    }
    while (m_size > m_maxBytes) {
        Piece &oldest = m_pieces.front();
        const qsizetype excess = m_size - m_maxBytes;
        // Example: bound 100, size 130, oldest piece 20 bytes: an excess of 30 drops that piece
        // whole; then an excess of 10 cuts 10 bytes off the next piece.
        if (excess >= oldest.sound.size()) {
            m_size -= oldest.sound.size();
            m_pieces.pop_front();
        } else {
            oldest.sound.remove(0, excess);
            m_size -= excess;
        }
    }
}

QByteArray SoundRing::fromFrameStart(AudioFrames::Kind kind) const
{
    QByteArray all;
    all.reserve(m_size);
    for (const Piece &piece : m_pieces)
        all += piece.sound;
    const AudioFrames::Search search = AudioFrames::findFrameStart(kind, all);
    if (search.result == AudioFrames::Search::Result::Found)
        return all.sliced(search.offset);
    return all;
}
