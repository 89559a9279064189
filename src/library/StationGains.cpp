#include "StationGains.h"

#include <cmath>

namespace {

// Beyond any gain that can be reached: a correction larger than the whole range.
constexpr int MaxNudge = 36;

std::optional<StationGains::Entry> parseLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.trimmed().split('\t');
    if (fields.size() != 3 || fields[2].isEmpty())
        return std::nullopt;
    bool learnedOk = false;
    bool nudgeOk = false;
    const double learned = fields[0].toDouble(&learnedOk);
    const int nudge = fields[1].toInt(&nudgeOk);
    if (!learnedOk || !nudgeOk || !std::isfinite(learned) || learned < StationGain::Minimum
        || learned > StationGain::Maximum || std::abs(nudge) > MaxNudge)
        return std::nullopt;
    const QByteArray link = QByteArray::fromPercentEncoding(fields[2]);
    if (link.isEmpty() || link.contains('\n'))
        return std::nullopt;
    return StationGains::Entry{link, StationGain{learned, nudge}};
}

} // namespace

StationGains::StationGains(qsizetype capacity, qint64 maxBytes)
    : m_capacity(capacity)
    , m_maxBytes(maxBytes)
{
}

StationGains StationGains::parse(const QByteArray &text, qsizetype capacity, qint64 maxBytes)
{
    StationGains gains(capacity, maxBytes);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (const std::optional<Entry> entry = parseLine(text.sliced(start, end - start)))
            gains.keep(entry->first, entry->second);
        start = end + 1;
    }
    return gains;
}

QByteArray StationGains::serialize() const
{
    QByteArray text;
    text.reserve(m_bytes);
    for (const auto &[link, gain] : m_entries)
        text += line(link, gain);
    return text;
}

QByteArray StationGains::line(const QByteArray &link, const StationGain &gain)
{
    return QByteArray::number(gain.learned, 'f', 1) + '\t' + QByteArray::number(gain.nudge) + '\t'
        + link.toPercentEncoding() + '\n';
}

std::optional<StationGain> StationGains::find(const QByteArray &link) const
{
    const auto found = m_index.constFind(link);
    return found == m_index.cend() ? std::nullopt : std::optional<StationGain>((*found)->second);
}

bool StationGains::keep(const QByteArray &link, const StationGain &gain)
{
    if (!m_entries.empty() && m_entries.back().first == link && m_entries.back().second == gain)
        return false;
    const bool wasKept = m_index.contains(link);
    remove(link);
    const qint64 bytes = line(link, gain).size();
    if (bytes > m_maxBytes || m_capacity < 1)
        return wasKept;
    m_entries.push_back({link, gain});
    m_index.insert(link, std::prev(m_entries.end()));
    m_bytes += bytes;
    while (m_index.size() > m_capacity || m_bytes > m_maxBytes)
        dropOldest();
    return true;
}

void StationGains::remove(const QByteArray &link)
{
    const auto found = m_index.find(link);
    if (found == m_index.end())
        return;
    m_bytes -= line((*found)->first, (*found)->second).size();
    m_entries.erase(*found);
    m_index.erase(found);
}

QList<StationGains::Entry> StationGains::entries() const
{
    return QList<Entry>(m_entries.cbegin(), m_entries.cend());
}

void StationGains::dropOldest()
{
    remove(m_entries.front().first);
}
