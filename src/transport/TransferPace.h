#pragma once

#include <QtGlobal>

// Whether a transfer that has brought `bytes` in `elapsedMs` keeps the pace asked of it: any
// pace during the first graceMs (a connection and a server's first answer take their time),
// then at least bytesPerSecond on average from its start, so that a server that trickles a
// few bytes now and then is given up. A rate of 0 asks for no pace.
inline bool KeepsAverageRate(qint64 bytes, qint64 elapsedMs, qint64 bytesPerSecond, qint64 graceMs)
{
    return bytesPerSecond <= 0 || elapsedMs < graceMs || bytes * 1000 >= bytesPerSecond * elapsedMs;
}
