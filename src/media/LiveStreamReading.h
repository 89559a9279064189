#pragma once

#include <QtGlobal>

// What libmpv reads a live stream from through LiveStreamProtocol: the player's own connection
// itself, or a reading of what is kept of its stream.
class LiveStreamReading
{
public:
    virtual ~LiveStreamReading() = default;

    // On libmpv's demuxer thread: up to size bytes; waits for them. 0 at the end of the stream,
    // -1 once cancelled.
    virtual qint64 read(char *buffer, qint64 size) = 0;
    // From any thread, without blocking: every read ends at once, now and later.
    virtual void cancel() = 0;
};
