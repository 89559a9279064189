#pragma once

#include "GuideData.h"
#include "GuideDownload.h"
#include "GuideMatch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// What the guides' cache folder holds in all: the copies of the linked guides, the downloads
// in progress, the saved reading and the links learned.
inline constexpr qint64 GuideCacheBytes = qint64(300) * 1024 * 1024;

// One round of bringing the guides up to date, run on a worker thread: each linked guide is
// asked for again when its copy is 12 hours old or what is kept ends within a day (the copy
// serves when the server cannot be reached), and when anything new came, or the stations or
// sources are not those of the saved form, all guides are read again and the result saved.
// Linked guides are fetched up to GuideDownloadsAtOnce at a time, each within its limits, so
// that one slow server holds none of the others; a new copy replaces the one before only
// once it reads as a guide, and a source whose answers could not be used rests a while.
struct GuideRefreshRequest {
    QList<QByteArray> sources;  // http(s) links, file: links or local paths
    QList<GuideKey> stations;
    QString folder;             // the guides' cache folder
    qint64 nowUtc = 0;
    qint64 keptLastStop = 0;    // the end of what the player holds now
    GuideDownloadLimits limits;
    qint64 cacheBytes = GuideCacheBytes;  // all the folder holds
    qint64 keptBytes = MaxGuideKeptBytes;  // all the readings keep, shared by the sources
};

struct GuideRefreshResult {
    std::optional<GuideBook> book;  // set when the guides were read again
    QStringList failures;
    // Of a reading, the sources that gave a channel of the stations: they are still in use.
    QList<QByteArray> sourcesInUse;
    // The folder could not be written: the guides were read, but nothing is kept of them.
    bool cacheUnwritable = false;
};

GuideRefreshResult RefreshGuides(const GuideRefreshRequest &request, const std::atomic<bool> &cancelled);

// The saved form of the last reading, and what it was read for; nothing when it is missing,
// damaged or of other stations and sources.
std::optional<GuideBook> ReadKeptGuide(const QString &folder, const QList<QByteArray> &sources,
                                       const QList<GuideKey> &stations);

// Whether a round is due: a linked copy 12 hours old whose source is not resting after its
// failures, or what is kept ending within a day.
bool GuideRefreshDue(const GuideRefreshRequest &request);

inline constexpr qint64 GuideFetchAgainSeconds = 12 * 3600;
inline constexpr qint64 GuideEndsSoonSeconds = 24 * 3600;
inline constexpr int GuideDownloadsAtOnce = 3;
