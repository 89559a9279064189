#pragma once

#include "PlaylistStation.h"

#include <QByteArrayView>

// Reads M3U/M3U8: a link is every line that is neither blank nor begins with "#"; its name
// is the text after the first comma outside double quotes of the "#EXTINF" line before it
// (kept exactly, blanks included), or the link itself when there is none. The
// "#EXTVLCOPT:http-referrer=" and "#EXTVLCOPT:http-user-agent=" lines before a link give its
// request's referrer and user agent. The catch-up attributes of an "#EXTINF" line say what
// archive its entry has, those of the "#EXTM3U" line standing for any it leaves out (see
// M3uCatchupAttributes). Other "#" lines (other options, "#EXTGRP", comments)
// are passed over. An "#EXTINF" line that no link follows is an entry not read.
PlaylistContent ReadM3u(QByteArrayView text, qsizetype maxEntries = NoEntryBound);

// An M3U8 holding "#EXT-X-" tags is an HLS stream's index, not a list of stations: the
// engine plays it as one stream.
bool IsHlsPlaylist(QByteArrayView text);

// Whether a station can be written to M3U so that ReadM3u reads it back unchanged.
// Names, links and requests must not hold line breaks; a link must not be empty, blank,
// nor begin with "#"; the logo, the guide channel and the archive's template must hold neither a
// break nor a quote.
bool FitsM3u(const PlaylistStation &station);

// "#EXTM3U" and per station an "#EXTINF:-1" line with its tvg-id, tvg-shift, tvg-logo and
// catch-up attributes where it has them and its name, an "#EXTVLCOPT" line for its referrer and for its user agent
// when it has them, and a line with its link.
QByteArray M3uText(const QList<PlaylistStation> &stations);
