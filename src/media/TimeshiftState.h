#pragma once

#include <QtGlobal>

// What an engine keeps of the media playing, so that the listener can pause it and move in it:
// a live station's last minutes, or the whole of a clip of known length. Times are
// milliseconds; a position counts from the oldest moment kept.
struct TimeshiftState {
    bool canPause = false;  // something is kept: a pause holds the sound and keeps what comes
    bool canSeek = false;   // the listener can move in what is kept
    bool paused = false;
    bool live = false;      // a live stream, whose newest moment is live; otherwise a clip
    bool atLive = false;    // playing live, as a station plays without any of this
    qint64 keptMs = 0;      // from the oldest moment kept to live (a clip: its length)
    qint64 positionMs = 0;  // what is heard, 0..keptMs

    // How far behind live what is heard is; 0 at live and for a clip.
    qint64 behindLiveMs() const { return live && !atLive ? keptMs - positionMs : 0; }

    bool operator==(const TimeshiftState &) const = default;
};
