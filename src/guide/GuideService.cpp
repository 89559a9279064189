/*
 * Keeps the shelf's guide book current by running refresh rounds on a worker. Sources are the
 * configured ones followed by those learned from playlists. A change to sources, stations or
 * learned links restarts a 3-second single-shot timer, and a half-hourly timer checks whether a
 * round is due. Only one job runs at a time, a round or the first load of the saved reading: a
 * round asked for meanwhile sets m_roundWanted and is started when the job ends. scheduleRound
 * does nothing until activate.
 */
#include "GuideService.h"

#include "GuideClock.h"
#include "GuideShelf.h"
#include "PlaylistFile.h"
#include "WholeFile.h"
#include "WorkerJobs.h"

#include <QDir>

#include <memory>

namespace {

// The guides the playlists named, for the next start.
const QString LearnedName = QStringLiteral("learned");
// Changes come in bursts (a playlist of many stations): one round after the last.
constexpr int SoonMilliseconds = 3000;
// Every 30 minutes a round is started only when GuideRefreshDue says so.
constexpr int RegularlyMilliseconds = 30 * 60 * 1000;

QList<QByteArray> splitSources(const QByteArray &commaSeparated)
{
    QList<QByteArray> sources;
    // Blanks and repeats are dropped in order of first appearance: "a, b,,a" gives a and b.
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
    // Configured sources come first, so their channels win when guides are merged.
    QList<QByteArray> all = m_configured;
    for (const QByteArray &source : m_learned.sources()) {
        if (!all.contains(source))
            all.append(source);
    }
    return all;
}

void GuideService::setConfiguredSources(const QByteArray &commaSeparated)
{
    const QList<QByteArray> configured = splitSources(commaSeparated);
    // An unchanged list starts no round.
    if (configured == m_configured)
        return;
    m_configured = configured;
    scheduleRound();
}

void GuideService::learnPlaylist(const PlaylistReading &reading)
{
    loadLearnedOnce();
    const qint64 now = m_clock.nowUtc();
    bool changed = false;
    for (const QByteArray &link : reading.guideLinks)
        changed = m_learned.learnSource(link, now) || changed;
    settleLearned(now);
    if (changed)
        scheduleRound();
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
    loadLearnedOnce();
    settleLearned(m_clock.nowUtc());
    // The saved reading may be large: it is read on a worker, and a round waits for it.
    m_roundRunning = true;
    auto kept = std::make_shared<std::optional<GuideBook>>();
    m_jobs->start(
        [kept, folder = m_setup.cacheFolder, sources = sources(), stations = m_setup.stations()](const std::atomic<bool> &) {
            *kept = ReadKeptGuide(folder, sources, stations);
        },
        [this, kept] {
            m_roundRunning = false;
            if (*kept)
                m_shelf.setBook(std::move(**kept));
            m_regularly.start();
            // A round is forced when one was asked for during the load or no book was kept.
            startRoundIfDue(m_roundWanted || m_shelf.book().channels.isEmpty());
        });
}

void GuideService::scheduleRound()
{
    if (m_active)
        m_soon.start();
}

void GuideService::startRoundIfDue(bool evenIfNotDue)
{
    const qint64 now = m_clock.nowUtc();
    GuideRefreshRequest request;
    request.sources = sources();
    request.stations = m_setup.stations();
    request.folder = m_setup.cacheFolder;
    request.nowUtc = now;
    request.keptLastStop = m_shelf.book().lastStop();
    if (request.sources.isEmpty() || request.stations.isEmpty())
        return;
    // After a round that could not keep anything, checks that are not forced start no round for 12
    // hours, since each would fetch everything again; forced rounds still run.
    if (!evenIfNotDue && (!GuideRefreshDue(request) || (m_unkeptRoundAt && now < *m_unkeptRoundAt + GuideFetchAgainSeconds)))
        return;
    if (m_roundRunning) {
        // Started by roundEnded, or by the load's end in activate.
        m_roundWanted = true;
        return;
    }
    m_roundRunning = true;
    m_roundWanted = false;
    auto result = std::make_shared<GuideRefreshResult>();
    m_jobs->start([request, result](const std::atomic<bool> &cancelled) { *result = RefreshGuides(request, cancelled); },
                  [this, result] { roundEnded(*result); });
}

void GuideService::roundEnded(GuideRefreshResult &result)
{
    m_roundRunning = false;
    const qint64 now = m_clock.nowUtc();
    // A round with a writable cache lifts the 12-hour hold at once.
    if (result.cacheUnwritable)
        m_unkeptRoundAt = now;
    else
        m_unkeptRoundAt.reset();
    if (result.book) {
        m_shelf.setBook(std::move(*result.book));
        // Sources in use are marked seen only after a full reading, as only then is sourcesInUse
        // filled.
        m_learned.seeSources(result.sourcesInUse, now);
        settleLearned(now);
    }
    for (const QString &failure : result.failures)
        tell(failure);
    // A round asked for meanwhile runs now, forced.
    if (std::exchange(m_roundWanted, false))
        startRoundIfDue(true);
}

void GuideService::tell(const QString &failure)
{
    // Each failure text is told once in the service's life.
    if (m_told.contains(failure))
        return;
    m_told.insert(failure);
    emit failed(failure);
}

void GuideService::loadLearnedOnce()
{
    // Reads the learned file at most once, even if it is missing.
    if (std::exchange(m_learnedLoaded, true))
        return;
    const std::optional<QByteArray> bytes =
        ReadWholeFile(QDir(m_setup.cacheFolder).filePath(LearnedName), MaxLearnedBytes);
    if (!bytes)
        return;
    m_learned = GuideLearned::fromSavedBytes(*bytes, m_clock.nowUtc());
    // Older stations are handed on once; settleLearned then writes the file again without them.
    m_olderFormRead = !m_learned.olderStations().isEmpty();
    if (m_olderFormRead && m_setup.takeOlderStations)
        m_setup.takeOlderStations(m_learned.olderStations());
}

void GuideService::settleLearned(qint64 nowUtc)
{
    const QList<QByteArray> sourcesBefore = m_learned.sources();
    // A write happens when something expired, when anything is learned, or once after an older
    // form was read.
    const bool forgotten = m_learned.forget(nowUtc);
    // Written with each change and each sighting, so that what is seen does not expire at
    // the next start; nothing is made while nothing was ever learned. What older versions
    // kept of stations, taken over, is written out of it.
    if ((forgotten || !m_learned.isEmpty() || std::exchange(m_olderFormRead, false)) && QDir().mkpath(m_setup.cacheFolder))
        WriteFileAtomically(QDir(m_setup.cacheFolder).filePath(LearnedName), m_learned.savedBytes());
    // A source let go of is no longer read: its programmes go with it at the next round.
    if (m_learned.sources() != sourcesBefore)
        scheduleRound();
}
