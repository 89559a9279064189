#pragma once

#include "GuideMatch.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// What the playlists taught the guide, each with when it was last seen: the guide links they
// named and the guide keys of their stations. Nothing of it is kept for ever: what was not
// seen for GuideLearnedDays is let go, and both are bounded in count and in the bytes of
// their saved form, the least recently seen let go first.
class GuideLearned
{
public:
    // True when the guide reads for something new: a source it did not have, a station's
    // key it did not have or had otherwise. What is learned again is seen now.
    bool learnSource(const QByteArray &link, qint64 nowUtc);
    bool learnStation(const QByteArray &link, const GuideKey &key, qint64 nowUtc);
    // Seen without being learned anew: the sources whose guides are in use, the stations
    // the user keeps.
    void seeSources(const QList<QByteArray> &links, qint64 nowUtc);
    void seeStations(const QList<QByteArray> &links, qint64 nowUtc);
    // Lets go of what was not seen for GuideLearnedDays and of the least recently seen
    // beyond the bounds; true when anything went.
    bool forget(qint64 nowUtc);

    bool isEmpty() const { return m_sources.isEmpty() && m_stations.isEmpty(); }
    // In the order they were learned.
    QList<QByteArray> sources() const;
    QHash<QByteArray, GuideKey> keys() const;

    QByteArray savedBytes() const;
    // Nothing learned when the bytes are damaged. The form of older versions, which kept no
    // times, is taken as seen now, and of its sources only the network links.
    static GuideLearned fromSavedBytes(const QByteArray &bytes, qint64 nowUtc);

private:
    struct Seen {
        qint64 utc = 0;
        quint64 order = 0;  // of learning: among those seen at once, the first learned stay
    };
    struct Station {
        GuideKey key;
        Seen seen;
    };

    Seen seenAt(qint64 nowUtc) { return {nowUtc, m_nextOrder++}; }

    QHash<QByteArray, Seen> m_sources;
    QHash<QByteArray, Station> m_stations;
    quint64 m_nextOrder = 0;
};

inline constexpr qint64 GuideLearnedDays = 30;
inline constexpr qsizetype MaxLearnedSources = 16;
inline constexpr qsizetype MaxLearnedStations = 20000;
// The saved form is read back only up to this size, so it is never written larger.
inline constexpr qint64 MaxLearnedBytes = 8 * 1024 * 1024;
// A station's link longer than this, or a guide id longer than MaxLearnedIdChars, is not
// learned; a longer name is cut.
inline constexpr qsizetype MaxLearnedLinkBytes = 2048;
inline constexpr qsizetype MaxLearnedIdChars = 200;
