#pragma once

#include "GuideData.h"
#include "GuideMatch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// One round of bringing the guides up to date, run on a worker thread: each linked guide is
// asked for again when its copy is 12 hours old or what is kept ends within a day (the copy
// serves when the server cannot be reached), and when anything new came, or the stations or
// sources are not those of the saved form, all guides are read again and the result saved.
struct GuideRefreshRequest {
    QList<QByteArray> sources;  // http(s) links, file: links or local paths
    QList<GuideKey> stations;
    QString folder;             // the guides' cache folder
    qint64 nowUtc = 0;
    qint64 keptLastStop = 0;    // the end of what the player holds now
};

struct GuideRefreshResult {
    std::optional<GuideBook> book;  // set when the guides were read again
    QStringList failures;
};

GuideRefreshResult RefreshGuides(const GuideRefreshRequest &request, const std::atomic<bool> &cancelled);

// The saved form of the last reading, and what it was read for; nothing when it is missing,
// damaged or of other stations and sources.
std::optional<GuideBook> ReadKeptGuide(const QString &folder, const QList<QByteArray> &sources,
                                       const QList<GuideKey> &stations);

// Whether a round is due: a linked copy 12 hours old, or what is kept ending within a day.
bool GuideRefreshDue(const GuideRefreshRequest &request);

inline constexpr qint64 GuideFetchAgainSeconds = 12 * 3600;
inline constexpr qint64 GuideEndsSoonSeconds = 24 * 3600;
