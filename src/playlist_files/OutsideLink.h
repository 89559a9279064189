#pragma once

#include "PlaylistFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A link or path that comes from outside the catalogue (a command-line argument, the bus, a
// drop, a playlist's entry, a station the listener types in), as the player takes it.
struct OutsideLink {
    enum class Kind { Refused, Stream, Playlist };

    Kind kind = Kind::Refused;
    // For a stream, the link the engine gets: icy:// and icyx:// made http://, a path made
    // a file:// link. For a playlist, where to read it (http(s):// or file://).
    QByteArray link;
    // For a playlist, the format its name calls for.
    std::optional<PlaylistFileFormat> format;
    // For a refused one, why: one sentence for the status line.
    QString refusal;

    bool isLocal() const { return link.startsWith("file:"); }
};

// The schemes the player plays, as the bus names them.
const QStringList &PlayableSchemes();
// The playlist and media types the desktop may open in the player, as its desktop entry and
// the bus name them.
const QStringList &OpenableMimeTypes();

// Checks a link or a path (relative ones against workingDirectory). Accepted: http, https,
// mms, mmsh, rtsp, rtmp, icy and icyx links with a host; file:// links and paths of media
// and playlist files. Refused: control characters, any other scheme (javascript:, data:),
// a file that is neither media nor a playlist by its extension. An http(s) link whose path
// names a playlist is a playlist to fetch, except .ram, which the RealPlayer side reads.
OutsideLink CheckOutsideLink(const QByteArray &text, const QString &workingDirectory = QString());
