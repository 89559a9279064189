#pragma once

#include "GuideDownload.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

// The files of the guides' cache folder that belong to the linked guides: each one's copy as
// fetched, named by a hash of its link, and beside it what its server said of it.

QString GuideCopyPath(const QString &folder, const QByteArray &link);
// Where a download is put together before it is read and may replace the copy.
QString GuideStagingPath(const QString &folder, const QByteArray &link);

// What is known of a linked guide's server: the validators of the copy, and the answers in a
// row that could not be used (a page that is no guide, a file that does not read, too large,
// too slow), so that such a source is not asked at every start.
struct GuideSourceState {
    GuideValidators validators;
    int failures = 0;
    qint64 failedAt = 0;  // UTC seconds of the last of them

    // Whether the source is left alone at that time: for an hour after its first failure,
    // twice as long after each next one, at most a day.
    bool restsAt(qint64 nowUtc) const;
};

GuideSourceState ReadGuideSourceState(const QString &copyPath);
bool WriteGuideSourceState(const QString &copyPath, const GuideSourceState &state);

// Removes the copies, and what was kept beside them, of every link not among the sources, and
// what downloads left behind that ended without finishing (older than staleSeconds, so that
// none in progress is taken). Only the file names above are touched: the folder may hold
// anything else.
void EvictGuideCopies(const QString &folder, const QList<QByteArray> &sources, qint64 nowUtc, qint64 staleSeconds);

// The room of the cache folder, shared by the downloads of a round that run at the same time:
// everything the folder holds (copies, downloads in progress, the saved reading, the learned
// links) stays within the limit, a download's own old copy aside until it is replaced.
class GuideCacheBudget
{
public:
    // Measures what the folder holds now.
    GuideCacheBudget(const QString &folder, qint64 limit);

    qint64 limit() const { return m_limit; }
    // Room for more bytes of the download that is to replace copyPath: false, and nothing
    // taken, when they do not fit.
    bool take(const QString &copyPath, qint64 bytes);
    // Bytes taken by a download that is given up.
    void giveBack(qint64 bytes);
    // Moves a whole download of that many bytes over its copy, whose bytes are free then;
    // false when the move failed, and the download's bytes are still taken.
    bool adopt(const QString &stagedPath, const QString &copyPath, qint64 bytes);

private:
    std::mutex m_mutex;
    const qint64 m_limit;
    qint64 m_inUse = 0;
    QHash<QString, qint64> m_copies;
};
