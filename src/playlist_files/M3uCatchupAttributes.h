#pragma once

#include "CatchupFacts.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The catch-up attributes of one "#EXTM3U" or "#EXTINF" line, as written: "catchup" (or
// "catchup-type"), "catchup-source", "catchup-days", "catchup-correction", and the older
// "timeshift" and "tvg-rec" (days of archive, which alone mean the "shift" mode).
struct M3uCatchupAttributes {
    std::optional<QByteArray> mode;
    std::optional<QByteArray> source;
    std::optional<QByteArray> days;
    std::optional<QByteArray> legacyDays;
    std::optional<QByteArray> correction;

    static M3uCatchupAttributes read(QByteArrayView line);
    // Each attribute this line leaves out taken from the defaults (those of the "#EXTM3U" line).
    M3uCatchupAttributes over(const M3uCatchupAttributes &defaults) const;
    // What they say. A mode the player does not know is no archive; days that cannot be read
    // are not said, and more than CatchupFacts::MaxDays are that many; a correction that is
    // not a number of hours within a day is none.
    CatchupFacts facts() const;
};

// The attributes that write the facts on an "#EXTINF" line, each with a blank before it;
// empty for a channel without archive.
QByteArray M3uCatchupAttributesText(const CatchupFacts &facts);

// Whether M3uCatchupAttributesText writes the facts so that they read back the same.
bool CatchupFactsFitM3u(const CatchupFacts &facts);
