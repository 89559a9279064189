#include "GuideService.h"

#include "GuideClock.h"
#include "GuideRefresh.h"
#include "GuideShelf.h"
#include "PlaylistFile.h"
#include "WholeFile.h"
#include "WorkerJobs.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>

#include <memory>

namespace {

// The guide ids learned from playlists and the guides they named, for the next start.
const QString LearnedName = QStringLiteral("learned");
constexpr qint64 MaxLearnedBytes = 64 * 1024 * 1024;
constexpr quint32 LearnedMagic = 0x51564c31;  // "QVL1"
// Changes come in bursts (a playlist of many stations): one round after the last.
constexpr int SoonMilliseconds = 3000;
constexpr int RegularlyMilliseconds = 30 * 60 * 1000;

QList<QByteArray> splitSources(const QByteArray &commaSeparated)
{
    QList<QByteArray> sources;
    for (const QByteArray &part : commaSeparated.split(',')) {
        const QByteArray source = part.trimmed();
        if (!source.isEmpty() && !sources.contains(source))
            sources.append(source);
    }
    return sources;
}

} // namespace

GuideService::GuideService(Setup setup, GuideShelf &shelf, GuideClock &clock, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_shelf(shelf)
    , m_clock(clock)
    , m_jobs(new WorkerJobs(this))
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(SoonMilliseconds);
    connect(&m_soon, &QTimer::timeout, this, [this] { startRoundIfDue(true); });
    m_regularly.setInterval(RegularlyMilliseconds);
    connect(&m_regularly, &QTimer::timeout, this, [this] { startRoundIfDue(false); });
}

GuideService::~GuideService() = default;

QList<QByteArray> GuideService::sources() const
{
    QList<QByteArray> all = m_configured;
    for (const QByteArray &source : m_fromPlaylists) {
        if (!all.contains(source))
            all.append(source);
    }
    return all;
}

void GuideService::setConfiguredSources(const QByteArray &commaSeparated)
{
    const QList<QByteArray> configured = splitSources(commaSeparated);
    if (configured == m_configured)
        return;
    m_configured = configured;
    scheduleRound();
}

void GuideService::learnPlaylist(const PlaylistReading &reading)
{
    bool changed = false;
    for (const QByteArray &link : reading.guideLinks) {
        if (!m_fromPlaylists.contains(link)) {
            m_fromPlaylists.append(link);
            changed = true;
        }
    }
    for (const PlaylistStation &station : reading.stations) {
        if (station.guideId.isEmpty() && station.guideShiftHours == 0)
            continue;
        const GuideKey key{QString::fromUtf8(station.guideId), QString::fromUtf8(station.name), station.guideShiftHours};
        changed = remember(station.link, key) || changed;
    }
    if (!changed)
        return;
    saveLearned();
    scheduleRound();
}

void GuideService::learnStation(const QByteArray &link, const GuideKey &key)
{
    if (!remember(link, key))
        return;
    saveLearned();
    scheduleRound();
}

bool GuideService::remember(const QByteArray &link, const GuideKey &key)
{
    const auto known = m_shelf.learnedKeys().constFind(link);
    if (known != m_shelf.learnedKeys().constEnd() && *known == key)
        return false;
    m_shelf.rememberKey(link, key);
    return true;
}

void GuideService::stationsChanged()
{
    scheduleRound();
}

void GuideService::activate()
{
    if (m_active)
        return;
    m_active = true;
    loadLearned();
    if (const std::optional<GuideBook> kept = ReadKeptGuide(m_setup.cacheFolder, sources(), m_setup.stations()))
        m_shelf.setBook(*kept);
    m_regularly.start();
    startRoundIfDue(m_shelf.book().channels.isEmpty());
}

void GuideService::scheduleRound()
{
    if (m_active)
        m_soon.start();
}

void GuideService::startRoundIfDue(bool evenIfNotDue)
{
    GuideRefreshRequest request{sources(), m_setup.stations(), m_setup.cacheFolder, m_clock.nowUtc(),
                                m_shelf.book().lastStop()};
    if (request.sources.isEmpty() || request.stations.isEmpty())
        return;
    if (!evenIfNotDue && !GuideRefreshDue(request))
        return;
    if (m_roundRunning) {
        m_roundWanted = true;
        return;
    }
    m_roundRunning = true;
    auto result = std::make_shared<GuideRefreshResult>();
    m_jobs->start([request, result](const std::atomic<bool> &cancelled) { *result = RefreshGuides(request, cancelled); },
                  [this, result] {
                      m_roundRunning = false;
                      if (result->book)
                          m_shelf.setBook(std::move(*result->book));
                      for (const QString &failure : result->failures) {
                          if (!m_told.contains(failure)) {
                              m_told.insert(failure);
                              emit failed(failure);
                          }
                      }
                      if (std::exchange(m_roundWanted, false))
                          startRoundIfDue(true);
                  });
}

void GuideService::loadLearned()
{
    const std::optional<QByteArray> bytes =
        ReadWholeFile(QDir(m_setup.cacheFolder).filePath(LearnedName), MaxLearnedBytes);
    if (!bytes)
        return;
    QDataStream in(*bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    QList<QByteArray> fromPlaylists;
    QList<QByteArray> links;
    QStringList ids;
    QStringList names;
    QList<double> shifts;
    in >> magic >> fromPlaylists >> links >> ids >> names >> shifts;
    if (in.status() != QDataStream::Ok || magic != LearnedMagic || links.size() != ids.size()
        || links.size() != names.size() || links.size() != shifts.size())
        return;
    for (const QByteArray &source : fromPlaylists) {
        if (!m_fromPlaylists.contains(source))
            m_fromPlaylists.append(source);
    }
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (!m_shelf.learnedKeys().contains(links[i]))
            m_shelf.rememberKey(links[i], GuideKey{ids[i], names[i], shifts[i]});
    }
}

void GuideService::saveLearned() const
{
    QList<QByteArray> links;
    QStringList ids;
    QStringList names;
    QList<double> shifts;
    for (auto it = m_shelf.learnedKeys().cbegin(); it != m_shelf.learnedKeys().cend(); ++it) {
        links.append(it.key());
        ids.append(it->id);
        names.append(it->name);
        shifts.append(it->shiftHours);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << LearnedMagic << m_fromPlaylists << links << ids << names << shifts;
    if (QDir().mkpath(m_setup.cacheFolder))
        WriteFileAtomically(QDir(m_setup.cacheFolder).filePath(LearnedName), bytes);
}
