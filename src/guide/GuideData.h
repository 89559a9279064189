#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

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
// A channel with an archive keeps its past as far back as the archive reaches, up to these
// days: deeper archives are rare, and two weeks of a channel's programmes already weigh more
// than all the rest of its guide.
inline constexpr int GuideMaxArchiveDays = 14;

// How far back a channel's programmes are kept, given the days of its archive (0: none).
constexpr qint64 GuideKeptBefore(int archiveDays)
{
    return archiveDays > 0 ? qint64(std::min(archiveDays, GuideMaxArchiveDays)) * 24 * 3600 : GuideKeptBeforeSeconds;
}

// What a reading keeps at most, whatever a guide holds. Texts are cut (in UTF-16 characters)
// as they arrive, and elements past their count are passed over; the programmes and the bytes
// of all that is kept end the reading.
inline constexpr qsizetype MaxGuideProgrammes = 200000;
inline constexpr qsizetype MaxGuideProgrammesPerChannel = 3000;  // one a minute for 50 hours
// Of those, the ones an archive keeps from before the two hours: a guide that lists years of
// a channel's past still leaves room for what is on around now.
inline constexpr qsizetype MaxGuideArchiveProgrammesPerChannel = 2000;  // one each 10 minutes for 14 days
inline constexpr qsizetype MaxGuideChannels = 10000;
inline constexpr qsizetype MaxGuideDisplayNames = 8;             // per channel
inline constexpr qsizetype MaxGuideCategories = 8;               // per programme
inline constexpr qsizetype MaxGuideChannelId = 1024;
inline constexpr qsizetype MaxGuideDisplayName = 128;
inline constexpr qsizetype MaxGuideTitle = 256;                  // and sub-title
inline constexpr qsizetype MaxGuideDescription = 1000;
inline constexpr qsizetype MaxGuideCategory = 64;
// Of all the guides read together, as their saved form weighs it (GuideSavedForm.h).
inline constexpr qint64 MaxGuideKeptBytes = 48 * 1024 * 1024;
// What the archives' past may take of a reading's programmes and bytes: the rest is left for
// the days around now, whatever the archives hold.
inline constexpr qsizetype MaxGuideArchiveProgrammes = MaxGuideProgrammes / 2;
inline constexpr qint64 GuideArchiveShareOf(qint64 keptBytes) { return keptBytes / 2; }

// Puts each channel's programmes in the order of their starts, drops a second programme at
// the same start, lets a programme without a stop run until the next one starts, and cuts
// one that overlaps the next at that start: at any moment one programme is on.
void SettleProgrammes(QList<GuideProgramme> &programmes);
