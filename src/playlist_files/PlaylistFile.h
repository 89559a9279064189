#pragma once

#include "PlaylistStation.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The playlist files the player opens, imports and offers to the desktop.
enum class PlaylistFileFormat { M3u, Pls, Xspf, Asx, Ram };

// The bounds of a playlist read from outside: far above any real list, they keep a damaged
// or hostile file from taking the memory.
constexpr qint64 MaxPlaylistFileBytes = qint64(16) * 1024 * 1024;
constexpr qsizetype MaxPlaylistEntries = 100'000;

// The format a file name or a link's path calls for by its extension (".m3u", ".m3u8",
// ".pls", ".xspf", ".asx", ".ram", in any case); nothing for any other.
std::optional<PlaylistFileFormat> PlaylistFormatOfName(QStringView pathOrName);
// The format a Content-Type names (its parameters passed over); nothing for any other.
std::optional<PlaylistFileFormat> PlaylistFormatOfContentType(QByteArrayView contentType);
// The format the content itself shows: "[playlist]" first is PLS, "#EXTM3U" or "#EXTINF"
// M3U, an "<asx" element ASX, a "<playlist" element XSPF; nothing when it shows none.
std::optional<PlaylistFileFormat> PlaylistFormatOfContent(QByteArrayView text);

// A playlist as the player takes it in.
struct PlaylistReading {
    QList<PlaylistStation> stations;  // in their order, relative links made whole
    int entriesNotRead = 0;
    // Set when the whole file is refused (too large, too many entries); the stations are
    // empty then.
    QString refusal;
    // The text is an HLS stream's index: it is played as a stream, not read as a list.
    bool isHlsStream = false;
    // The TV guides the playlist names.
    QList<QByteArray> guideLinks;
};

// Reads a playlist of a format, the content telling when it shows another one (a ".m3u"
// link that serves PLS). A UTF-8 byte order mark is passed over and a text whose lines end
// in CR alone is read as well. Relative links are resolved against base, the playlist's own
// place. An entry is not read when its link holds control characters, has a scheme the
// player does not play, or, in a playlist whose base is not a local file, names anything but
// a network stream (file: links, paths that resolve to no network link). Names are cleaned
// (CleanStationName).
PlaylistReading ReadPlaylistText(const QByteArray &text, PlaylistFileFormat format, const QUrl &base);

// ReadPlaylistText on a local file, refusing one larger than MaxPlaylistFileBytes, or that
// cannot be read, with a message that says so.
PlaylistReading ReadPlaylistFile(const QString &path);
