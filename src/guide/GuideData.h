#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One programme of a guide. Times are seconds since 1970-01-01 UTC; a programme runs from
// its start up to, not including, its stop.
struct GuideProgramme {
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    QString subTitle;
    QString description;
    QStringList categories;

    bool operator==(const GuideProgramme &) const = default;
};

// A channel of a guide and its programmes, in the order of their starts.
struct GuideChannel {
    QString id;
    QStringList displayNames;
    QList<GuideProgramme> programmes;

    bool operator==(const GuideChannel &) const = default;
};

// What the player keeps of all its guides: only the user's channels, only around now.
struct GuideBook {
    QList<GuideChannel> channels;
    // The end of the last programme kept, to know when the guide runs out.
    qint64 lastStop() const;

    bool operator==(const GuideBook &) const = default;
};

// Kept from two hours back to 48 hours ahead of the reading.
inline constexpr qint64 GuideKeptBeforeSeconds = 2 * 3600;
inline constexpr qint64 GuideKeptAheadSeconds = 48 * 3600;
inline constexpr qsizetype MaxGuideProgrammes = 200000;
inline constexpr qsizetype MaxGuideDescription = 2000;

// Puts each channel's programmes in the order of their starts, drops a second programme at
// the same start, lets a programme without a stop run until the next one starts, and cuts
// one that overlaps the next at that start: at any moment one programme is on.
void SettleProgrammes(QList<GuideProgramme> &programmes);
