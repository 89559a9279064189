#pragma once

#include "CatchupFacts.h"
#include "StationGain.h"
#include "StreamRequests.h"

#include <QByteArray>

#include <optional>

// A station with every fact the player knows of it: what it is called, where it is, what its
// requests must carry, its logo, its channel in the TV guides, the loudness learned of it and
// its archive. Whoever learns something more of a station adds it here, not in a table of
// its own keyed by link: a station handed on carries all of it.
struct Station {
    QByteArray name{};
    QByteArray link{};  // as played, not as a list file stores it
    StreamRequest request{};
    QByteArray logo{};  // the station's logo link; empty when it has none
    // The channel of the TV guides ("tvg-id", the TV lists' "channel@feed") and the hours its
    // times move by ("tvg-shift"); empty and 0 when not known.
    QByteArray guideId{};
    double guideShiftHours = 0;
    std::optional<StationGain> gain{};  // learned while it played; none before
    CatchupFacts catchup{};             // the channel's archive, as an IPTV list says it

    bool operator==(const Station &) const = default;
};
