#pragma once

#include "Playlist.h"

// Reads lines of "name<TAB>link": the name is everything before the first TAB and the link
// everything after it, both kept exactly. Blank lines are passed over; a line without a
// TAB or with an empty link is an error.
ParsedPlaylist ParseTsv(const QList<QByteArray> &lines);
