#pragma once

#include "AudioFrames.h"

#include <QByteArray>

#include <deque>
#include <functional>

// The newest sound of a station kept ready: what came in the last few seconds, and never more
// than a number of bytes, so that a switch to it plays at once from sound already here.
class SoundRing
{
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    SoundRing(qint64 maxAgeMs, qsizetype maxBytes, Clock clock);

    void append(const QByteArray &sound);
    qsizetype size() const { return m_size; }
    qint64 maxAgeMs() const { return m_maxAgeMs; }
    qsizetype maxBytes() const { return m_maxBytes; }
    // What is kept, from the first place a decoder can start at: the first frame start found
    // for the kind (a frame followed by another of the same stream), or all of it for an
    // unknown kind or when no frame start is found.
    QByteArray fromFrameStart(AudioFrames::Kind kind) const;

private:
    struct Piece {
        qint64 arrivedMs;
        QByteArray sound;
    };

    void dropOld();

    const qint64 m_maxAgeMs;
    const qsizetype m_maxBytes;
    const Clock m_clock;
    std::deque<Piece> m_pieces;  // oldest first
    qsizetype m_size = 0;
};
