#pragma once

#include "PlaylistStation.h"

#include <QByteArrayView>

// Reads a PLS playlist: "FileN=" gives the link of entry N and "TitleN=" its name (the
// link when it has none); entries come in the order of N, whatever the order of the
// lines. Keys are matched without regard to case and values are kept exactly. Blank
// lines, section headers and ";" or "#" comments are passed over; other keys such as
// "LengthN" and "NumberOfEntries" are not used: the count is often wrong. A line that is
// not KEY=VALUE, a second or empty link and a title without a link are entries not read.
PlaylistContent ReadPls(QByteArrayView text, qsizetype maxEntries = NoEntryBound);

// "[playlist]" with "FileN", "TitleN" and "LengthN=-1" for each station, then the count
// and "Version=2". Readable back by ReadPls when the stations fit M3U (no line breaks).
QByteArray PlsText(const QList<PlaylistStation> &stations);
