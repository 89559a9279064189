/*
 * Keeps guide channels learned from playlists by link, each with its latest seen time and the
 * order it was first learned. learn() and see() only move seen times forward; forget() drops what
 * is older than Days and rebuilds the hash from the most recently seen, within the count and byte
 * bounds. parse() sends each line through learn(), so the same limits hold on read.
 */
#include "LearnedGuides.h"

#include "M3uAttributes.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 SecondsPerDay = 24 * 3600;

QByteArray hours(double shift)
{
    return QByteArray::number(shift, 'g', 17);
}

} // namespace

bool LearnedGuides::learn(const QByteArray &link, const LearnedGuide &station, qint64 seenUtc)
{
    if (link.isEmpty() || link.size() > MaxLinkBytes || station.guide.id.size() > MaxIdBytes
        || !IsM3uHours(station.guide.shiftHours))
        return false;
    LearnedGuide kept = station;
    const QString name = QString::fromUtf8(kept.name);
    // The cut counts UTF-16 units of the decoded name, so a 250-character name keeps its first 200
    // and is stored re-encoded as UTF-8.
    if (name.size() > MaxNameChars)
        kept.name = name.left(MaxNameChars).toUtf8();
    const auto found = m_stations.find(link);
    if (found != m_stations.end()) {
        // The seen time only moves forward, even when the guide is unchanged and false is
        // returned.
        found->seen.utc = std::max(found->seen.utc, seenUtc);
        if (found->station == kept)
            return false;
        found->station = kept;
        return true;
    }
    // A new link takes the next learning order; a link learned again keeps its first order.
    m_stations.insert(link, {kept, {seenUtc, m_nextOrder++}});
    return true;
}

void LearnedGuides::see(const QList<QByteArray> &links, qint64 nowUtc)
{
    for (const QByteArray &link : links) {
        if (const auto found = m_stations.find(link); found != m_stations.end())
            found->seen.utc = std::max(found->seen.utc, nowUtc);
    }
}

bool LearnedGuides::forget(qint64 nowUtc)
{
    // Example: with nowUtc 3000000 and Days 30 (2592000 seconds), anything last seen before 408000
    // goes.
    const qint64 oldest = nowUtc - Days * SecondsPerDay;
    const qsizetype before = m_stations.size();
    m_stations.removeIf([oldest](const auto &entry) { return entry.value().seen.utc < oldest; });

    // The most recently seen are kept; of those seen at once, the first learned.
    std::vector<std::pair<QByteArray, Kept>> stations(m_stations.keyValueBegin(), m_stations.keyValueEnd());
    std::sort(stations.begin(), stations.end(), [](const auto &a, const auto &b) {
        return a.second.seen.utc != b.second.seen.utc ? a.second.seen.utc > b.second.seen.utc
                                                      : a.second.seen.order < b.second.seen.order;
    });
    // Entries are taken newest first until the count reaches MaxStations or the next line would
    // pass MaxFileBytes; everything after that point is dropped, even a shorter line that would
    // still fit.
    qint64 bytes = 0;
    m_stations.clear();
    for (const auto &[link, kept] : stations) {
        const qint64 size = line(link, kept).size();
        if (m_stations.size() == MaxStations || bytes + size > MaxFileBytes)
            break;
        bytes += size;
        m_stations.insert(link, kept);
    }
    return m_stations.size() != before;
}

std::optional<LearnedGuide> LearnedGuides::find(const QByteArray &link) const
{
    const auto found = m_stations.constFind(link);
    return found == m_stations.cend() ? std::nullopt : std::optional<LearnedGuide>(found->station);
}

QList<QByteArray> LearnedGuides::linksInOrder() const
{
    QList<QByteArray> links = m_stations.keys();
    // Sorting by learning order gives the file its order, since the hash keeps none of its own.
    std::sort(links.begin(), links.end(), [this](const QByteArray &a, const QByteArray &b) {
        return m_stations[a].seen.order < m_stations[b].seen.order;
    });
    return links;
}

QList<std::pair<QByteArray, LearnedGuide>> LearnedGuides::entries() const
{
    QList<std::pair<QByteArray, LearnedGuide>> entries;
    for (const QByteArray &link : linksInOrder())
        entries.append({link, m_stations[link].station});
    return entries;
}

QByteArray LearnedGuides::line(const QByteArray &link, const Kept &kept)
{
    const LearnedGuide &station = kept.station;
    return QByteArray::number(kept.seen.utc) + '\t' + hours(station.guide.shiftHours) + '\t'
        + station.guide.id.toPercentEncoding() + '\t' + station.name.toPercentEncoding() + '\t'
        + link.toPercentEncoding() + '\n';
}

QByteArray LearnedGuides::serialize() const
{
    QByteArray text;
    for (const QByteArray &link : linksInOrder())
        text += line(link, m_stations[link]);
    return text;
}

LearnedGuides LearnedGuides::parse(const QByteArray &text)
{
    LearnedGuides learned;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // A line without exactly five tab-separated fields, such as the empty one after the last
        // newline, is skipped.
        if (fields.size() != 5)
            continue;
        bool seenOk = false;
        bool shiftOk = false;
        const qint64 seen = fields[0].toLongLong(&seenOk);
        const double shift = fields[1].toDouble(&shiftOk);
        if (!seenOk || !shiftOk)
            continue;
        const LearnedGuide station{QByteArray::fromPercentEncoding(fields[3]),
                                   {QByteArray::fromPercentEncoding(fields[2]), shift}};
        if (!station.guide.isEmpty())
            learned.learn(QByteArray::fromPercentEncoding(fields[4]), station, seen);
    }
    return learned;
}
