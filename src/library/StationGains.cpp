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

StationGains StationGains::parse(const QByteArray &text, qsizetype capacity)
{
    StationGains gains;
    for (const QByteArray &line : text.split('\n')) {
        if (const std::optional<Entry> entry = parseLine(line))
            gains.keep(entry->first, entry->second, capacity);
    }
    return gains;
}

QByteArray StationGains::serialize() const
{
    QByteArray text;
    for (const auto &[link, gain] : m_entries)
        text += QByteArray::number(gain.learned, 'f', 1) + '\t' + QByteArray::number(gain.nudge) + '\t'
            + link.toPercentEncoding() + '\n';
    return text;
}

std::optional<StationGain> StationGains::find(const QByteArray &link) const
{
    for (const auto &[kept, gain] : m_entries) {
        if (kept == link)
            return gain;
    }
    return std::nullopt;
}

void StationGains::keep(const QByteArray &link, const StationGain &gain, qsizetype capacity)
{
    remove(link);
    m_entries.append({link, gain});
    if (m_entries.size() > capacity)
        m_entries.remove(0, m_entries.size() - capacity);
}

void StationGains::remove(const QByteArray &link)
{
    m_entries.removeIf([&link](const Entry &entry) { return entry.first == link; });
}
