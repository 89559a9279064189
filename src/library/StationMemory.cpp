/*
 * Keeps facts learned of stations in four files in the data directory: gains and logos through
 * file-backed members, and guide channels in a LearnedGuides table. The guides file is read the
 * first time it is needed, even from const queries (hence the mutable members), and written back
 * whole. Writing is held back while the player is not writable, or after the file failed to read,
 * so that file is not replaced by what this run alone learned.
 */
#include "StationMemory.h"

#include "DataDirectory.h"
#include "SideFileLines.h"
#include "WholeFile.h"

#include <QDateTime>
#include <QtDebug>

StationMemory::StationMemory(const QString &dataDirectory)
    : m_gains(DataFilePath(dataDirectory, QStringLiteral("stationgains.dat")), RecentStations)
    , m_clipGains(DataFilePath(dataDirectory, QStringLiteral("clipgains.dat")), RecentStations)
    , m_logos(DataFilePath(dataDirectory, QStringLiteral("stationlogos.dat")), RecentStations)
    , m_guidesPath(DataFilePath(dataDirectory, QStringLiteral("stationguides.dat")))
    , m_nowUtc([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void StationMemory::setWritable(bool writable)
{
    m_writable = writable;
    m_gains.setWritable(writable);
    m_clipGains.setWritable(writable);
    m_logos.setWritable(writable);
}

Station StationMemory::factsOf(const QByteArray &link) const
{
    Station station;
    station.link = link;
    station.gain = gainOf(link);
    station.logo = m_logos.find(link).value_or(QByteArray());
    readGuides();
    if (const std::optional<LearnedGuide> learned = m_guides.find(link)) {
        station.name = learned->name;
        station.guideId = learned->guide.id;
        station.guideShiftHours = learned->guide.shiftHours;
    }
    return station;
}

std::optional<StationGain> StationMemory::gainOf(const QByteArray &link) const
{
    if (const std::optional<StationGain> gain = m_gains.find(link))
        return gain;
    return m_clipGains.find(link);
}

void StationMemory::keepGain(const QByteArray &link, const StationGain &gain, bool clip)
{
    (clip ? m_clipGains : m_gains).keep(link, gain);
}

void StationMemory::keepLogos(const QList<std::pair<QByteArray, QByteArray>> &logos)
{
    m_logos.keep(logos);
}

bool StationMemory::learnGuides(const QList<std::pair<QByteArray, LearnedGuide>> &stations)
{
    readGuides();
    const qint64 now = m_nowUtc();
    bool changed = false;
    for (const auto &[link, station] : stations)
        changed = m_guides.learn(link, station, now) || changed;
    return changed;
}

void StationMemory::settleGuides(const QList<QByteArray> &keptLinks)
{
    readGuides();
    const qint64 now = m_nowUtc();
    m_guides.see(keptLinks, now);
    const bool forgotten = m_guides.forget(now);
    // The file is written when something expired or whenever the table holds entries, so the
    // sightings just recorded persist. An empty table that lost nothing creates no file.
    if (forgotten || !m_guides.isEmpty())
        writeGuides();
}

QList<std::pair<QByteArray, LearnedGuide>> StationMemory::guides() const
{
    readGuides();
    return m_guides.entries();
}

void StationMemory::readGuides() const
{
    // std::exchange marks the guides as read before the attempt, so a missing or failing file is
    // tried only once per run.
    if (std::exchange(m_guidesRead, true) || !FileExists(m_guidesPath))
        return;
    const std::optional<QByteArray> text = ReadLinesWithin(m_guidesPath, LearnedGuides::MaxFileBytes, KeptLines::First);
    if (!text) {
        qWarning("%s cannot be read: what is learned now is not kept in it.", qPrintable(m_guidesPath));
        // This flag makes writeGuides skip writing, so the file that failed to read keeps its
        // contents.
        m_guidesUnreadable = true;
        return;
    }
    m_guides = LearnedGuides::parse(*text);
}

void StationMemory::writeGuides()
{
    if (m_writable && !m_guidesUnreadable)
        WriteFileAtomically(m_guidesPath, m_guides.serialize());
}
