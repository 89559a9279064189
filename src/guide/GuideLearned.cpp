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

void GuideLearned::seeSources(const QList<QByteArray> &links, qint64 nowUtc)
{
    for (const QByteArray &link : links) {
        if (const auto found = m_sources.find(link); found != m_sources.end())
            found->utc = std::max(found->utc, nowUtc);
    }
}

bool GuideLearned::forget(qint64 nowUtc)
{
    const qint64 oldest = nowUtc - GuideLearnedDays * SecondsPerDay;
    const qsizetype before = m_sources.size();
    m_sources.removeIf([oldest](const auto &entry) { return entry.value().utc < oldest; });

    // The most recently seen are kept; of those seen at once, the first learned.
    const auto seenLater = [](const Seen &a, const Seen &b) { return a.utc != b.utc ? a.utc > b.utc : a.order < b.order; };
    std::vector<std::pair<QByteArray, Seen>> sources(m_sources.keyValueBegin(), m_sources.keyValueEnd());
    std::sort(sources.begin(), sources.end(), [&](const auto &a, const auto &b) { return seenLater(a.second, b.second); });
    // A source's link is at most 2 KiB: the count binds long before the bytes do.
    m_sources.clear();
    for (const auto &[link, seen] : sources) {
        if (m_sources.size() == MaxLearnedSources)
            break;
        m_sources.insert(link, seen);
    }
    return m_sources.size() != before;
}

QList<QByteArray> GuideLearned::sources() const
{
    QList<QByteArray> links = m_sources.keys();
    std::sort(links.begin(), links.end(),
              [this](const QByteArray &a, const QByteArray &b) { return m_sources[a].order < m_sources[b].order; });
    return links;
}

QByteArray GuideLearned::savedBytes() const
{
    const QList<QByteArray> sources = this->sources();
    QList<qint64> sourcesSeen;
    for (const QByteArray &source : sources)
        sourcesSeen.append(m_sources[source].utc);
    // The stations' lists stay, empty, so that older versions still read the sources.
    const QList<QByteArray> links;
    const QStringList ids;
    const QStringList names;
    const QList<double> shifts;
    const QList<qint64> seen;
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
    const qsizetype mostSources = timed ? MaxLearnedSources : MaxOlderLearnedStations;
    const qsizetype mostStations = MaxOlderLearnedStations;
    const bool read = (timed || magic == TimelessMagic) && readList(in, sources, mostSources)
        && (!timed || readList(in, sourcesSeen, MaxLearnedSources)) && readList(in, links, mostStations)
        && readList(in, ids, mostStations) && readList(in, names, mostStations) && readList(in, shifts, mostStations)
        && (!timed || readList(in, seen, mostStations));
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
    // Taken over as seen now: the station library counts its month from there.
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (seen[i] >= nowUtc - GuideLearnedDays * SecondsPerDay)
            learned.m_olderStations.append(Station{names[i].toUtf8(), links[i], {}, {}, ids[i].toUtf8(), shifts[i]});
    }
    learned.forget(nowUtc);
    return learned;
}
