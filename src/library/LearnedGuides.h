#pragma once

#include "FactLines.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>
#include <utility>

// A station's channel in the TV guides as a list it came in said it, and the station's name
// there (by which the guide shows it when it is in no list of the player's).
struct LearnedGuide {
    QByteArray name;
    GuideFacts guide;

    bool operator==(const LearnedGuide &) const = default;
};

// What the lists taught of the guide channels of stations, by link, each with when it was last
// seen. Nothing of it is kept for ever: what was not seen for Days is let go, and it is bounded
// in count and in the bytes of its file, the least recently seen let go first (of those seen at
// once, the last learned). As a file: a line per station in the order they were learned, the
// time it was last seen (seconds since 1970, UTC), the shift in hours, then the guide id, the
// name and the link percent-encoded, a tab between them.
class LearnedGuides
{
public:
    static constexpr qint64 Days = 30;
    static constexpr qsizetype MaxStations = 20000;
    // The file is read back only up to this size, so it is never written larger.
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    // A link longer than this, or a guide id longer than MaxIdBytes, is not learned; a longer
    // name is cut to MaxNameChars.
    static constexpr qsizetype MaxLinkBytes = 2048;
    static constexpr qsizetype MaxIdBytes = 200;
    static constexpr qsizetype MaxNameChars = 200;

    // True when the guides read for something new: a station it did not have, or had otherwise.
    // What is learned again is seen then.
    bool learn(const QByteArray &link, const LearnedGuide &station, qint64 seenUtc);
    // Seen without being learned anew: the stations the user keeps.
    void see(const QList<QByteArray> &links, qint64 nowUtc);
    // Lets go of what was not seen for Days and of the least recently seen beyond the bounds;
    // true when anything went.
    bool forget(qint64 nowUtc);

    std::optional<LearnedGuide> find(const QByteArray &link) const;
    bool isEmpty() const { return m_stations.isEmpty(); }
    qsizetype size() const { return m_stations.size(); }
    // In the order they were learned.
    QList<std::pair<QByteArray, LearnedGuide>> entries() const;

    QByteArray serialize() const;
    // Lines that do not read are skipped. Nothing is let go of before forget(): the stations
    // the user keeps are to be seen first, however long the player was not started.
    static LearnedGuides parse(const QByteArray &text);

private:
    struct Seen {
        qint64 utc = 0;
        quint64 order = 0;  // of learning: among those seen at once, the first learned stay
    };
    struct Kept {
        LearnedGuide station;
        Seen seen;
    };

    static QByteArray line(const QByteArray &link, const Kept &kept);
    QList<QByteArray> linksInOrder() const;

    QHash<QByteArray, Kept> m_stations;
    quint64 m_nextOrder = 0;
};
