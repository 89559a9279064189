#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A station as a playlist names it: the bytes of its name and of its plain stream link.
struct PlaylistStation {
    QByteArray name;
    QByteArray link;

    bool operator==(const PlaylistStation &) const = default;
};

// What is wrong with an input, and on which line (counted from 1; 0 for the whole input).
struct InputError {
    int line = 0;
    QString message;
};

struct ParsedPlaylist {
    QList<PlaylistStation> stations;
    std::optional<InputError> error;  // set means the stations are not to be used
};

enum class PlaylistFormat { M3u, Pls, Tsv };

// M3U when the text has an "#EXTM3U" or "#EXTINF" line, PLS when its first non-blank line
// is "[playlist]", tab-separated when a line holds a TAB, and otherwise M3U again: a plain
// list of links is an M3U file without the extensions.
PlaylistFormat DetectPlaylistFormat(const QList<QByteArray> &lines);

// Detects the format and reads the stations. A UTF-8 byte order mark at the start is not
// part of the first line. A line holding a CR that is not its line end, or a zero byte, is
// refused: either would split or cut a station's name or link in the catalogue files.
ParsedPlaylist ParsePlaylist(const QByteArray &text);

// ParsePlaylist on a file's content; an unreadable file is an error of line 0.
ParsedPlaylist ReadPlaylistFile(const QString &path);
