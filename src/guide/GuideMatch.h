#pragma once

#include "GuideData.h"
#include "Station.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What ties a station to a guide's channel: its guide id (an M3U's "tvg-id", or the TV
// lists' "channel@feed"), else its name; the hours its times are moved by ("tvg-shift"); and
// the days of its past that its archive can play again (0: it has none).
struct GuideKey {
    QString id;
    QString name;
    double shiftHours = 0;
    int archiveDays = 0;

    bool operator==(const GuideKey &) const = default;
};

// The days of a channel's past that the guide keeps for its archive: as far back as the
// archive reaches, up to GuideMaxArchiveDays; 0 for a channel without one.
int GuideArchiveDays(const CatchupFacts &facts);

// The key of a station: its guide id and shift as it carries them, its name as shown, and the
// days of its archive that a guide keeps.
GuideKey GuideKeyOf(const Station &station);

// A name as display names are compared: lower case, without spaces and punctuation, and
// without a last word HD, FHD, SD or 4K ("BBC One HD" and "bbc-one" are the same channel).
QString NormalisedChannelName(const QString &name);

// The channels wanted while a guide is read: a channel is kept when its id is one of the
// stations' ids (exactly or ignoring case, "channel@feed" also as "channel"), or, for a
// station without an id, one of its display names is the station's name.
class GuideWanted
{
public:
    void add(const GuideKey &key);
    bool isEmpty() const { return m_ids.isEmpty() && m_names.isEmpty(); }
    bool wantsId(const QString &channelId) const;
    bool wantsName(const QString &displayName) const;
    // The days of a channel's past to keep: the deepest archive of the stations it serves by
    // its id or one of its names; 0 when none of them has one.
    int archiveDaysOf(const QString &channelId, const QStringList &displayNames = {}) const;

private:
    // Each with the deepest archive of its stations.
    QHash<QString, int> m_ids;     // folded to lower case
    QHash<QString, int> m_names;   // normalised
};

// Finds a station's channel in a guide book: the id exactly, then "channel" of
// "channel@feed" exactly, then both ignoring case; without an id, the name against the
// display names.
class GuideIndex
{
public:
    explicit GuideIndex(const GuideBook &book);
    const GuideChannel *find(const GuideKey &key) const;

private:
    const GuideChannel *byId(const QString &id) const;

    const GuideBook &m_book;
    QHash<QString, qsizetype> m_exact;
    QHash<QString, qsizetype> m_folded;
    QHash<QString, qsizetype> m_names;
};
