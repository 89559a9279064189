#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A sound or subtitle track of what plays, as the stream names it.
struct MediaTrack {
    enum class Kind { Audio, Subtitle };

    Kind kind = Kind::Audio;
    int id = 0;        // the engine's number for it
    QString language;  // as the stream gives it: "pol", "en", or empty
    QString title;     // as the stream gives it, or empty
    bool chosen = false;

    bool operator==(const MediaTrack &) const = default;
};

// The tracks in libmpv's "track-list" (JSON text), sound first, then subtitles, each in the
// stream's order. The stream writes the names: each is cut to a length a menu can show.
QList<MediaTrack> ReadMediaTracks(const QByteArray &json);
