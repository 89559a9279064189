#include "TvDirectory.h"

#include "DirectoryFetch.h"
#include "UserAgent.h"
#include "WorkerJobs.h"

#include <array>

namespace {

struct FileRead {
    QByteArray content;
    QString failure;
};

// The files in the order that ReadTvChannels takes them.
constexpr std::array<QLatin1String, 4> ListNames = {QLatin1String("streams.json"), QLatin1String("channels.json"),
                                                    QLatin1String("blocklist.json"), QLatin1String("logos.json")};
// The logos only add to the channels: without them the lists still show, each with its fallback.
constexpr size_t LogosFile = 3;

// Why one list file cannot be read (by the reader of the whole set, the other files empty);
// empty when it reads whole.
QString readError(size_t file, const QByteArray &content)
{
    std::array<QByteArray, ListNames.size()> lists;
    lists.fill(QByteArrayLiteral("[]"));
    lists[file] = content;
    return ReadTvChannels(lists[0], lists[1], lists[2], lists[3]).error;
}

// One list file: from the cache while it is fresh, otherwise from the server, which may
// confirm the cached copy; a cached copy of any age stands in when the server cannot answer
// or its answer does not read. Only a copy that reads whole is kept, confirmed or used: one
// cut short or garbled would otherwise be served, and confirmed by the server's validators,
// for as long as the server's own file stays the same.
FileRead readListFile(const QString &baseLink, const TvListsCache &cache, size_t file,
                      const std::atomic<bool> &cancelled)
{
    const QString name = ListNames[file];
    std::optional<TvListsCache::Entry> cached = cache.read(name);
    if (cached && !readError(file, cached->content).isEmpty())
        cached.reset();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (cached && cached->fetched.isValid() && cached->fetched.secsTo(now) < TvDirectory::MaxAgeSeconds
        && cached->fetched <= now)
        return {std::move(cached->content), {}};

    DirectoryFetch request{baseLink + u'/' + name, QByteArray(UserAgent()), MaxTvFileBytes, TvDirectory::StallSeconds,
                           TvDirectory::DeadlineSeconds, {}};
    if (cached && !cached->entityTag.isEmpty())
        request.extraHeaders.append("If-None-Match: " + cached->entityTag);
    if (cached && !cached->lastModified.isEmpty())
        request.extraHeaders.append("If-Modified-Since: " + cached->lastModified);
    FetchOutcome fetched = Fetch(request, cancelled);
    QString failure = name + QStringLiteral(": ") + fetched.failure;
    if (fetched.ok) {
        failure = readError(file, fetched.body);
        if (failure.isEmpty()) {
            cache.store(name, fetched.body, fetched.entityTag, fetched.lastModified);
            return {std::move(fetched.body), {}};
        }
    } else if (cached && fetched.status == 304) {
        cache.confirm(name);
    }
    if (cached)
        return {std::move(cached->content), {}};
    return {{}, failure};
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
            std::array<FileRead, ListNames.size()> files;
            for (size_t i = 0; i < files.size(); ++i) {
                files[i] = readListFile(baseLink, cache, i, cancelled);
                if (i == LogosFile && !files[i].failure.isEmpty())
                    files[i] = {QByteArrayLiteral("[]"), {}};
                if (!files[i].failure.isEmpty()) {
                    outcome->read.error = files[i].failure;
                    return;
                }
            }
            outcome->read = ReadTvChannels(files[0].content, files[1].content, files[2].content, files[3].content);
        },
        [this, outcome] {
            if (!outcome->read.error.isEmpty())
                emit failed(outcome->read.error);
            else
                emit loaded(std::make_shared<const QList<TvChannel>>(std::move(outcome->read.channels)));
        });
}
