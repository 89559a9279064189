#pragma once

#include "TvChannel.h"
#include "TvListsCache.h"

#include <QObject>

#include <memory>

class WorkerJobs;

using TvChannels = std::shared_ptr<const QList<TvChannel>>;

// The client of the public TV channel lists: the three files (and the logos, which may be
// missing) are downloaded on first use into
// the cache, asked for again (conditionally) once a copy is older than MaxAge, and read from
// the cache when the server cannot be reached or answers with a file that does not read. A
// copy that does not read whole is never kept, and one found in the cache is fetched again
// as if it were not there. Searching is local (TvSearch.h).
class TvDirectory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxAgeSeconds = 24 * 60 * 60;
    static constexpr int StallSeconds = 5;
    // The largest list is some megabytes: ten minutes for one still suits a slow line, and a
    // server that takes longer is treated as one that cannot be reached.
    static constexpr int DeadlineSeconds = 10 * 60;

    TvDirectory(QString baseLink, QString cacheFolder, QObject *parent = nullptr);
    ~TvDirectory() override;

    // Reads the lists on a worker; loaded or failed follows. Ignored while a load runs.
    void load();
    bool isLoading() const;

signals:
    void loaded(const TvChannels &channels);
    void failed(const QString &reason);

private:
    const QString m_baseLink;
    const TvListsCache m_cache;
    WorkerJobs *m_jobs = nullptr;
};
