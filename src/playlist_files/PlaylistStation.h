#pragma once

#include "CatchupFacts.h"
#include "StreamRequests.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <limits>
#include <utility>

// A station as a playlist names it: the bytes of its name and of its stream link, and what
// its requests carry where the format can say it (M3U's "#EXTVLCOPT" lines).
struct PlaylistStation {
    PlaylistStation() = default;
    PlaylistStation(QByteArray name, QByteArray link, StreamRequest request = {})
        : name(std::move(name))
        , link(std::move(link))
        , request(std::move(request))
    {
    }

    QByteArray name;
    QByteArray link;
    StreamRequest request;
    QByteArray logo;  // M3U's tvg-logo, XSPF's image; empty when the entry names none
    // The channel of the TV guide ("tvg-id") and the hours its times move by ("tvg-shift").
    QByteArray guideId;
    double guideShiftHours = 0;
    CatchupFacts catchup;  // the channel's archive, as M3U's catch-up attributes say it

    bool operator==(const PlaylistStation &) const = default;
};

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
