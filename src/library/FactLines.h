#pragma once

#include "CatchupFacts.h"
#include "StationGain.h"
#include "StreamRequests.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <utility>

// How each fact of a station takes a line of a side file, keyed by the station's link as it
// plays: the favourites' files and the memory of other stations write a fact alike. Every
// field is percent-encoded or a plain number, so a line never holds a tab or a line break of
// its own. A line that does not read as its fact is skipped, whatever else the file holds.
// Each format gives, for a fact: its line, the bytes that line takes (without making it), and
// the link and fact a line holds.

// favrequests.dat: the link, the referrer and the user agent.
struct RequestLine {
    using Fact = StreamRequest;
    static QByteArray line(const QByteArray &link, const StreamRequest &request);
    static qint64 lineBytes(const QByteArray &link, const StreamRequest &request);
    static std::optional<std::pair<QByteArray, StreamRequest>> read(QByteArrayView line);
};

// favlogos.dat and stationlogos.dat: the link and the logo's link.
struct LogoLine {
    using Fact = QByteArray;
    static QByteArray line(const QByteArray &link, const QByteArray &logo);
    static qint64 lineBytes(const QByteArray &link, const QByteArray &logo);
    static std::optional<std::pair<QByteArray, QByteArray>> read(QByteArrayView line);
};

// favgains.dat, stationgains.dat and clipgains.dat: the gain with one decimal, the listener's
// correction in whole dB, then the link; figures out of range are no gain.
struct GainLine {
    using Fact = StationGain;
    static QByteArray line(const QByteArray &link, const StationGain &gain);
    static qint64 lineBytes(const QByteArray &link, const StationGain &gain);
    static std::optional<std::pair<QByteArray, StationGain>> read(QByteArrayView line);
};

// The channel of a station in the TV guides and the hours its times move by.
struct GuideFacts {
    QByteArray id;
    double shiftHours = 0;

    bool isEmpty() const { return id.isEmpty() && shiftHours == 0; }
    bool operator==(const GuideFacts &) const = default;
};

// favguides.dat: the link, the guide id and the shift in hours (as M3U's "tvg-shift" reads it:
// within a day either way).
struct GuideLine {
    using Fact = GuideFacts;
    static QByteArray line(const QByteArray &link, const GuideFacts &guide);
    static qint64 lineBytes(const QByteArray &link, const GuideFacts &guide);
    static std::optional<std::pair<QByteArray, GuideFacts>> read(QByteArrayView line);
};

// favcatchup.dat: the link and the channel's archive, written as the attributes of an M3U entry
// say it ("catchup", "catchup-source", "catchup-days", "catchup-correction").
struct CatchupLine {
    using Fact = CatchupFacts;
    static QByteArray line(const QByteArray &link, const CatchupFacts &catchup);
    static qint64 lineBytes(const QByteArray &link, const CatchupFacts &catchup);
    static std::optional<std::pair<QByteArray, CatchupFacts>> read(QByteArrayView line);
};
