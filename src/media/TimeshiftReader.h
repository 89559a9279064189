#pragma once

#include <QtGlobal>

#include <memory>

class TimeshiftStore;

// One reading of a TimeshiftStore, as libmpv's stream call-backs read a live stream: it reads
// on from its position and waits at the newest byte for more. Its stream offsets count from
// where it started (libmpv's position 0); the player moves it by time, behind live or back
// to it. A reader left behind the oldest byte kept goes on from the oldest.
//
// It keeps its store alive while it reads. Every call is safe from any thread; cancel() is
// the one that never waits.
class TimeshiftReader
{
public:
    TimeshiftReader(std::shared_ptr<TimeshiftStore> store, qint64 startPosition);

    // Up to size bytes from the position on; waits for them at the newest byte. 0 at the end
    // of the stream, -1 once cancelled.
    qint64 read(char *buffer, qint64 size);
    // To a stream offset: the offset, or -1 when its byte is not kept (nor the next to come).
    qint64 seek(qint64 offset);
    // Ends every read and wait at once, now and later.
    void cancel();

    qint64 position() const;
    // How far behind the newest byte the position is, in milliseconds.
    qint64 behindLiveMs() const;
    // Moves by time (back when negative), to live, or to a time; each gives the new position,
    // within what is kept. Moving forward past the newest byte is live.
    qint64 moveBy(qint64 ms);
    qint64 moveToLive();
    qint64 moveToTime(qint64 timeMs);

private:
    const std::shared_ptr<TimeshiftStore> m_store;
    const qint64 m_origin;
    qint64 m_position;      // guarded by the store's mutex
    bool m_cancelled = false;  // likewise
};
