#pragma once

#include <memory>

class LiveStreamTap;

// An engine that can open live streams through the player's own connection, as recording
// needs them: their sound bytes as received, without metadata. The player finds it on its
// Media Player side's engine.
class LiveStreamSource
{
public:
    virtual ~LiveStreamSource() = default;

    // Whether the stream playing now comes through the player's own connection. Streams on
    // the media library's own network (HLS and the other kinds) do not, and cannot be recorded.
    virtual bool playsOwnConnection() const = 0;
    // Whoever gets the bytes of the live streams opened from now on; nullptr for nobody.
    virtual void setLiveStreamTap(std::shared_ptr<LiveStreamTap> tap) = 0;
};
