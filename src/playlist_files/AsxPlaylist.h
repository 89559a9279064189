#pragma once

#include "PlaylistStation.h"

#include <QByteArrayView>

// Reads ASX, which is XML-like but often not well-formed: tags and attributes in any case,
// attribute values in double, single or no quotes, stray "&". Each "ENTRY" is a station:
// the HREF of its first "REF" is the link, its "TITLE" the name (the link when it has none).
// The five XML entities and numeric character references are decoded; other bytes are
// kept as they are. An entry without a REF is an entry not read.
PlaylistContent ReadAsx(QByteArrayView text, qsizetype maxEntries = NoEntryBound);
