#include "GuideLearned.h"

#include "PlayableLink.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <vector>

namespace {

constexpr quint32 TimelessMagic = 0x51564c31;  // "QVL1", without the times seen
constexpr quint32 SavedMagic = 0x51564c32;     // "QVL2"
constexpr qint64 SecondsPerDay = 24 * 3600;

// Sizes in the saved form (QDataStream, Qt 6.4): a length before each text, UTF-16 text.
constexpr qint64 ListBytes = 4;
qint64 savedBytesOf(const QByteArray &bytes)
{
    return 4 + bytes.size();
}
qint64 savedBytesOf(const QString &text)
{
    return 4 + 2 * qint64(text.size());
}

// A list of the saved form, its length checked before anything is made for it: a damaged
// length would otherwise ask for gigabytes.
template<typename T>
bool readList(QDataStream &in, QList<T> &list, qsizetype most)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > quint32(most))
        return false;
    list.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        T value{};
        in >> value;
        list.append(std::move(value));
    }
    return in.status() == QDataStream::Ok;
}

template<typename T>
void writeList(QDataStream &out, const QList<T> &list)
{
    out << quint32(list.size());
    for (const T &value : list)
        out << value;
}

} // namespace

bool GuideLearned::learnSource(const QByteArray &link, qint64 nowUtc)
{
    const auto found = m_sources.find(link);
    if (found != m_sources.end()) {
        found->utc = nowUtc;
        return false;
    }
    m_sources.insert(link, seenAt(nowUtc));
    return true;
}

bool GuideLearned::learnStation(const QByteArray &link, const GuideKey &key, qint64 nowUtc)
{
    if (link.size() > MaxLearnedLinkBytes || key.id.size() > MaxLearnedIdChars)
        return false;
    GuideKey kept = key;
    kept.name.truncate(MaxLearnedIdChars);
    const auto found = m_stations.find(link);
    if (found != m_stations.end()) {
        found->seen.utc = nowUtc;
        if (found->key == kept)
            return false;
        found->key = kept;
        return true;
    }
    m_stations.insert(link, {kept, seenAt(nowUtc)});
    return true;
}

void GuideLearned::seeSources(const QList<QByteArray> &links, qint64 nowUtc)
{
    for (const QByteArray &link : links) {
        if (const auto found = m_sources.find(link); found != m_sources.end())
            found->utc = std::max(found->utc, nowUtc);
    }
}

void GuideLearned::seeStations(const QList<QByteArray> &links, qint64 nowUtc)
{
    for (const QByteArray &link : links) {
        if (const auto found = m_stations.find(link); found != m_stations.end())
            found->seen.utc = std::max(found->seen.utc, nowUtc);
    }
}

bool GuideLearned::forget(qint64 nowUtc)
{
    const qint64 oldest = nowUtc - GuideLearnedDays * SecondsPerDay;
    const qsizetype before = m_sources.size() + m_stations.size();
    m_sources.removeIf([oldest](const auto &entry) { return entry.value().utc < oldest; });
    m_stations.removeIf([oldest](const auto &entry) { return entry.value().seen.utc < oldest; });

    // The most recently seen are kept; of those seen at once, the first learned.
    const auto seenLater = [](const Seen &a, const Seen &b) { return a.utc != b.utc ? a.utc > b.utc : a.order < b.order; };
    std::vector<std::pair<QByteArray, Seen>> sources(m_sources.keyValueBegin(), m_sources.keyValueEnd());
    std::sort(sources.begin(), sources.end(), [&](const auto &a, const auto &b) { return seenLater(a.second, b.second); });
    // The header and the lengths of its seven lists, then each source with its time.
    qint64 bytes = 4 + 7 * ListBytes;
    m_sources.clear();
    for (const auto &[link, seen] : sources) {
        if (m_sources.size() == MaxLearnedSources)
            break;
        bytes += savedBytesOf(link) + 8;
        m_sources.insert(link, seen);
    }

    std::vector<std::pair<QByteArray, Station>> stations(m_stations.keyValueBegin(), m_stations.keyValueEnd());
    std::sort(stations.begin(), stations.end(),
              [&](const auto &a, const auto &b) { return seenLater(a.second.seen, b.second.seen); });
    m_stations.clear();
    for (const auto &[link, station] : stations) {
        // Its link, id, name, shift and time.
        const qint64 size = savedBytesOf(link) + savedBytesOf(station.key.id) + savedBytesOf(station.key.name) + 8 + 8;
        if (m_stations.size() == MaxLearnedStations || bytes + size > MaxLearnedBytes)
            break;
        bytes += size;
        m_stations.insert(link, station);
    }
    return m_sources.size() + m_stations.size() != before;
}

QList<QByteArray> GuideLearned::sources() const
{
    QList<QByteArray> links = m_sources.keys();
    std::sort(links.begin(), links.end(),
              [this](const QByteArray &a, const QByteArray &b) { return m_sources[a].order < m_sources[b].order; });
    return links;
}

QHash<QByteArray, GuideKey> GuideLearned::keys() const
{
    QHash<QByteArray, GuideKey> keys;
    keys.reserve(m_stations.size());
    for (auto it = m_stations.cbegin(); it != m_stations.cend(); ++it)
        keys.insert(it.key(), it->key);
    return keys;
}

QByteArray GuideLearned::savedBytes() const
{
    const QList<QByteArray> sources = this->sources();
    QList<qint64> sourcesSeen;
    for (const QByteArray &source : sources)
        sourcesSeen.append(m_sources[source].utc);
    QList<QByteArray> links = m_stations.keys();
    std::sort(links.begin(), links.end(), [this](const QByteArray &a, const QByteArray &b) {
        return m_stations[a].seen.order < m_stations[b].seen.order;
    });
    QStringList ids;
    QStringList names;
    QList<double> shifts;
    QList<qint64> seen;
    for (const QByteArray &link : links) {
        const Station &station = m_stations[link];
        ids.append(station.key.id);
        names.append(station.key.name);
        shifts.append(station.key.shiftHours);
        seen.append(station.seen.utc);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << SavedMagic;
    writeList(out, sources);
    writeList(out, sourcesSeen);
    writeList(out, links);
    writeList(out, ids);
    writeList(out, names);
    writeList(out, shifts);
    writeList(out, seen);
    return bytes;
}

GuideLearned GuideLearned::fromSavedBytes(const QByteArray &bytes, qint64 nowUtc)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    in >> magic;
    const bool timed = magic == SavedMagic;
    QList<QByteArray> sources;
    QList<qint64> sourcesSeen;
    QList<QByteArray> links;
    QStringList ids;
    QStringList names;
    QList<double> shifts;
    QList<qint64> seen;
    // The form of older versions holds any number of sources, and file links among them.
    const qsizetype mostSources = timed ? MaxLearnedSources : MaxLearnedStations;
    const bool read = (timed || magic == TimelessMagic) && readList(in, sources, mostSources)
        && (!timed || readList(in, sourcesSeen, MaxLearnedSources)) && readList(in, links, MaxLearnedStations)
        && readList(in, ids, MaxLearnedStations) && readList(in, names, MaxLearnedStations)
        && readList(in, shifts, MaxLearnedStations) && (!timed || readList(in, seen, MaxLearnedStations));
    if (!timed) {
        sourcesSeen = QList<qint64>(sources.size(), nowUtc);
        seen = QList<qint64>(links.size(), nowUtc);
    }
    GuideLearned learned;
    if (!read || sourcesSeen.size() != sources.size() || ids.size() != links.size() || names.size() != links.size()
        || shifts.size() != links.size() || seen.size() != links.size())
        return learned;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (IsWebLink(sources[i]))
            learned.m_sources.insert(sources[i], learned.seenAt(sourcesSeen[i]));
    }
    for (qsizetype i = 0; i < links.size(); ++i)
        learned.learnStation(links[i], GuideKey{ids[i], names[i], shifts[i]}, seen[i]);
    learned.forget(nowUtc);
    return learned;
}
