#pragma once

#include "PlaylistStation.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct ParsedPlaylist {
    QList<PlaylistStation> stations;
    std::optional<InputError> error;  // set means the stations are not to be used
};

enum class PlaylistFormat { M3u, Pls, Xspf, Asx, Tsv };

// XSPF or ASX when the text is such XML, M3U when it has an "#EXTM3U" or "#EXTINF" line,
// PLS when its first non-blank line is "[playlist]", tab-separated when a line holds a TAB,
// and otherwise M3U again: a plain list of links is an M3U file without the extensions.
PlaylistFormat DetectPlaylistFormat(const QList<QByteArray> &lines);

// Detects the format and reads the stations with the player's own readers; a catalogue
// takes a playlist only whole, so the first entry they could not read is the error. A
// UTF-8 byte order mark at the start is not part of the first line. A line holding a CR
// that is not its line end, or a zero byte, is refused: either would split or cut a
// station's name or link in the catalogue files.
ParsedPlaylist ParsePlaylist(const QByteArray &text);

// ParsePlaylist on a file's content; an unreadable file is an error of line 0.
ParsedPlaylist ParsePlaylistFile(const QString &path);
