#pragma once

#include "PlaylistStation.h"

#include <QByteArrayView>

// Reads XSPF: each "track" of the "trackList" is a station, its first "location" the link
// and its "title" the name (the link when it has none); element names are matched without
// their namespace. Names come as UTF-8 whatever the file's declared encoding, with runs of
// white space made one blank. A track without a location is an entry not read; XML that
// breaks off ends the reading there, as one entry not read.
PlaylistContent ReadXspf(QByteArrayView text, qsizetype maxEntries = NoEntryBound);

// "playlist" with a "track" per station, its "location" the link and its "title" the name,
// in UTF-8. Readable back by ReadXspf when names are single blanks apart.
QByteArray XspfText(const QList<PlaylistStation> &stations);
