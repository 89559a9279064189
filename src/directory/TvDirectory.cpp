#include "TvDirectory.h"

#include "DirectoryFetch.h"
#include "WorkerJobs.h"

#include <array>

namespace {

struct FileRead {
    QByteArray content;
    QString failure;
};

// One list file: from the cache while it is fresh, otherwise from the server, which may
// confirm the cached copy; a cached copy of any age stands in when the server cannot answer.
FileRead readListFile(const QString &baseLink, const TvListsCache &cache, const QString &name,
                      const std::atomic<bool> &cancelled)
{
    std::optional<TvListsCache::Entry> cached = cache.read(name);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (cached && cached->fetched.isValid() && cached->fetched.secsTo(now) < TvDirectory::MaxAgeSeconds
        && cached->fetched <= now)
        return {std::move(cached->content), {}};

    DirectoryFetch request{baseLink + u'/' + name, DirectoryUserAgent(), MaxTvFileBytes, TvDirectory::StallSeconds,
                           TvDirectory::DeadlineSeconds, {}};
    if (cached && !cached->entityTag.isEmpty())
        request.extraHeaders.append("If-None-Match: " + cached->entityTag);
    if (cached && !cached->lastModified.isEmpty())
        request.extraHeaders.append("If-Modified-Since: " + cached->lastModified);
    FetchOutcome fetched = Fetch(request, cancelled);
    if (fetched.ok) {
        cache.store(name, fetched.body, fetched.entityTag, fetched.lastModified);
        return {std::move(fetched.body), {}};
    }
    if (cached) {
        if (fetched.status == 304)
            cache.confirm(name);
        return {std::move(cached->content), {}};
    }
    return {{}, name + QStringLiteral(": ") + fetched.failure};
}

} // namespace

TvDirectory::TvDirectory(QString baseLink, QString cacheFolder, QObject *parent)
    : QObject(parent)
    , m_baseLink(std::move(baseLink))
    , m_cache(std::move(cacheFolder))
    , m_jobs(new WorkerJobs(this))
{
}

TvDirectory::~TvDirectory() = default;

bool TvDirectory::isLoading() const
{
    return !m_jobs->isIdle();
}

void TvDirectory::load()
{
    if (isLoading())
        return;
    struct Outcome {
        TvChannelsRead read;
    };
    auto outcome = std::make_shared<Outcome>();
    m_jobs->start(
        [outcome, baseLink = m_baseLink, cache = m_cache](const std::atomic<bool> &cancelled) {
            std::array<FileRead, 3> files;
            const std::array<QString, 3> names = {QStringLiteral("streams.json"), QStringLiteral("channels.json"),
                                                  QStringLiteral("blocklist.json")};
            for (size_t i = 0; i < names.size(); ++i) {
                files[i] = readListFile(baseLink, cache, names[i], cancelled);
                if (!files[i].failure.isEmpty()) {
                    outcome->read.error = files[i].failure;
                    return;
                }
            }
            outcome->read = ReadTvChannels(files[0].content, files[1].content, files[2].content);
        },
        [this, outcome] {
            if (!outcome->read.error.isEmpty())
                emit failed(outcome->read.error);
            else
                emit loaded(std::make_shared<const QList<TvChannel>>(std::move(outcome->read.channels)));
        });
}
