#pragma once

#include "Playlist.h"

// Reads a PLS playlist: "FileN=" gives the link of entry N and "TitleN=" its name (the
// link when it has none); entries come in the order of N, whatever the order of the
// lines. Keys are matched without regard to case and values are kept exactly. Blank
// lines, section headers and ";" or "#" comments are passed over; other keys such as
// "LengthN" and "NumberOfEntries" are not used.
ParsedPlaylist ParsePls(const QList<QByteArray> &lines);
