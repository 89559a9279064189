#pragma once

#include <QtGlobal>

// Whether a live stream on the player's own connection that stopped is got back. A break or a
// stall always is. A clean end (the server closed the response) is only when the response said
// it was live, or when the stream had played long enough to have been one; and not after
// MaxShortEnds clean ends in a row that each came sooner, as a station's looping "we are
// offline" clip does. A short clip served without a length is so played once.
class LiveEndPolicy
{
public:
    static constexpr qint64 LongPlayMs = 30000;
    static constexpr int MaxShortEnds = 3;

    enum class Decision { Reconnect, End };

    explicit LiveEndPolicy(bool declaredLive = false)
        : m_declaredLive(declaredLive)
    {
    }

    Decision afterInterruption(bool clean, qint64 playedMs);

private:
    bool m_declaredLive;
    int m_shortEnds = 0;
};
