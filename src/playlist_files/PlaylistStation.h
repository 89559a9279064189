#pragma once

#include "Station.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <limits>

// A station as a playlist names it: the bytes of its name and of its stream link, and what
// the format can say of it besides (M3U's "#EXTVLCOPT" lines, its logo, guide and catch-up
// attributes, XSPF's image). An entry read is a station as the player keeps it, with nothing
// to convert on the way in or out.
using PlaylistStation = Station;

// What is wrong with an input, and on which line (counted from 1; 0 for the whole input).
struct InputError {
    int line = 0;
    QString message;
};

// What a reader found in a playlist: the stations in their order, and the entries it could
// not read (in the order of their lines), each with the reason. A reader keeps going after
// an entry it cannot read: whoever uses the stations decides whether one such entry spoils
// the whole file.
struct PlaylistContent {
    QList<PlaylistStation> stations;
    QList<InputError> unread;
    // The TV guides the playlist names ("url-tvg", "x-tvg-url" of M3U's header).
    QList<QByteArray> guideLinks;
};

// A reader stops once it has found one station more than it was allowed, so that whoever
// asked can refuse the file without its reader holding the rest of it in memory.
constexpr qsizetype NoEntryBound = std::numeric_limits<qsizetype>::max() - 1;
