#pragma once

#include "Station.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// The guide links the playlists named, each with when it was last seen. Nothing of it is kept
// for ever: what was not seen for GuideLearnedDays is let go, and it is bounded in count and
// in the bytes of its saved form, the least recently seen let go first. (The stations' guide
// channels that the lists named are the station library's to keep.)
class GuideLearned
{
public:
    // True when the guide reads for something new: a source it did not have. What is learned
    // again is seen now.
    bool learnSource(const QByteArray &link, qint64 nowUtc);
    // Seen without being learned anew: the sources whose guides are in use.
    void seeSources(const QList<QByteArray> &links, qint64 nowUtc);
    // Lets go of what was not seen for GuideLearnedDays and of the least recently seen
    // beyond the bounds; true when anything went.
    bool forget(qint64 nowUtc);

    bool isEmpty() const { return m_sources.isEmpty(); }
    // In the order they were learned.
    QList<QByteArray> sources() const;

    QByteArray savedBytes() const;
    // Nothing learned when the bytes are damaged. The form of older versions, which kept no
    // times, is taken as seen now, and of its sources only the network links.
    static GuideLearned fromSavedBytes(const QByteArray &bytes, qint64 nowUtc);
    // The stations' guide channels that older versions kept here, with the names their lists
    // gave them, for the station library to take over; none once saved again.
    const QList<Station> &olderStations() const { return m_olderStations; }

private:
    struct Seen {
        qint64 utc = 0;
        quint64 order = 0;  // of learning: among those seen at once, the first learned stay
    };

    Seen seenAt(qint64 nowUtc) { return {nowUtc, m_nextOrder++}; }

    QHash<QByteArray, Seen> m_sources;
    quint64 m_nextOrder = 0;
    QList<Station> m_olderStations;
};

inline constexpr qint64 GuideLearnedDays = 30;
inline constexpr qsizetype MaxLearnedSources = 16;
// The saved form is read back only up to this size, so it is never written larger.
inline constexpr qint64 MaxLearnedBytes = 8 * 1024 * 1024;
// What older versions kept of stations in the saved form is read up to this count.
inline constexpr qsizetype MaxOlderLearnedStations = 20000;
