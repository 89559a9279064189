#include "LogoLoader.h"

#include "LogoCache.h"
#include "LogoDownload.h"
#include "LogoImage.h"

#include <QFile>

namespace {

// The decoded logos held in memory, in KiB: a few screenfuls of results at 256 px (a list
// paints its own small copies). An evicted logo is read back from the disk cache, off the GUI
// thread, when it is shown again; more held here only adds to the memory a long scroll costs.
constexpr qint64 HeldKiB = 4 * 1024;

// The fresh cached copy, else the network's, else any cached copy however old (offline, or
// the server gone): a logo seen once keeps showing.
QImage loadLogo(const LogoRequest &request, const QString &folder, const QByteArray &userAgent,
                const std::atomic<bool> &cancelled)
{
    const LogoCache cache(folder);
    const std::optional<LogoCache::Kept> kept = cache.read(request.link);
    if (kept && kept->fresh)
        return kept->image;
    if (cancelled)
        return {};
    const LogoDownload download = DownloadLogo(request.link, request.referrer, cancelled, userAgent);
    if (download.ok) {
        const QImage image = DecodeLogo(download.bytes);
        if (!image.isNull()) {
            cache.store(request.link, image);
            return image;
        }
    }
    return kept ? kept->image : QImage();
}

} // namespace

LogoLoader::LogoLoader(QString cacheFolder, QByteArray userAgent, QObject *parent)
    : QObject(parent)
    , m_cacheFolder(std::move(cacheFolder))
    , m_userAgent(std::move(userAgent))
    , m_images(HeldKiB)
{
    m_workers.setMaxThreadCount(MaxTransfers);
}

LogoLoader::~LogoLoader()
{
    for (const auto &cancelled : std::as_const(m_running))
        cancelled->store(true);
    m_workers.waitForDone();
}

void LogoLoader::setWanted(int place, const QList<LogoRequest> &requests)
{
    if (requests.isEmpty())
        m_wanted.remove(place);
    else
        m_wanted.insert(place, requests);
    QSet<QByteArray> wanted;
    QList<LogoRequest> ordered;
    for (const QList<LogoRequest> &list : std::as_const(m_wanted)) {
        for (const LogoRequest &request : list) {
            if (!request.link.isEmpty() && !wanted.contains(request.link)) {
                wanted.insert(request.link);
                ordered.append(request);
            }
        }
    }
    for (auto running = m_running.cbegin(); running != m_running.cend(); ++running) {
        if (!wanted.contains(running.key()))
            running.value()->store(true);
    }
    m_waiting.clear();
    for (const LogoRequest &request : std::as_const(ordered)) {
        if (!m_images.contains(request.link) && !m_failed.contains(request.link) && !m_running.contains(request.link))
            m_waiting.append(request);
    }
    startWaiting();
}

QImage LogoLoader::image(const QByteArray &link) const
{
    const QImage *image = m_images.object(link);
    return image ? *image : QImage();
}

QString LogoLoader::cachedFile(const QByteArray &link) const
{
    if (!m_images.contains(link))
        return {};
    const QString path = LogoCache(m_cacheFolder).pathFor(link);
    return QFile::exists(path) ? path : QString();
}

void LogoLoader::startWaiting()
{
    while (m_running.size() < MaxTransfers && !m_waiting.isEmpty()) {
        const LogoRequest request = m_waiting.takeFirst();
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        m_running.insert(request.link, cancelled);
        m_workers.start([this, request, cancelled, folder = m_cacheFolder, userAgent = m_userAgent] {
            const QImage image = loadLogo(request, folder, userAgent, *cancelled);
            QMetaObject::invokeMethod(this, [this, link = request.link, image, cancelled] {
                finished(link, image, cancelled->load());
            }, Qt::QueuedConnection);
        });
    }
}

void LogoLoader::finished(const QByteArray &link, const QImage &image, bool cancelled)
{
    m_running.remove(link);
    if (!image.isNull()) {
        m_images.insert(link, new QImage(image), qMax(qsizetype(1), image.sizeInBytes() / 1024));
        emit logoLoaded(link);
    } else if (!cancelled) {
        m_failed.insert(link);
        emit logoFailed(link);
    }
    startWaiting();
}
