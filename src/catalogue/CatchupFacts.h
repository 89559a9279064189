#pragma once

#include <QByteArray>

// What an IPTV list says of a channel's archive ("catch-up"): how the link to a past programme
// is made, and how far back the archive reaches. Empty (mode None) for a channel without one.
struct CatchupFacts {
    enum class Mode {
        None,
        Default,      // the template is the whole link
        Append,       // the template follows the stream's link
        Shift,        // the stream's link with "utc" and "lutc" added to its query
        Flussonic,    // made from a Flussonic server's stream link, HLS or MPEG-TS
        XtreamCodes,  // made from an Xtream Codes stream link
        Vod,          // the template is the whole link; the programme's catchup-id when there is none
    };

    // An archive deeper than this reads as this deep: a guide keeps no more of the past.
    static constexpr int MaxDays = 31;

    Mode mode = Mode::None;
    QByteArray source;  // "catchup-source": the template as written; empty when none
    int days = 0;       // how many days back the archive reaches; 0 when the list does not say
    double correctionHours = 0;  // "catchup-correction": moves the calendar fields of a link

    bool operator==(const CatchupFacts &) const = default;
};
