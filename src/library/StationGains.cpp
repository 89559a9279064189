/*
 * Reads, writes and bounds learned loudness gains, one line per link: the learned gain with one
 * decimal, a whole-number nudge, then the percent-encoded link, tab-separated. Entries sit in a
 * list in the order they were last kept, with a hash from link to list position, so keep() moves a
 * station to the end and drops from the front until count and bytes fit. Each entry carries its
 * line's size, so the byte total is kept without re-encoding.
 */
#include "StationGains.h"

#include <cmath>

namespace {

// Beyond any gain that can be reached: a correction larger than the whole range.
constexpr int MaxNudge = 36;

// A line of exactly three fields, split without copying it.
std::optional<StationGains::Entry> parseLine(QByteArrayView line)
{
    line = line.trimmed();
    const qsizetype firstTab = line.indexOf('\t');
    const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
    // Rejects a line with fewer or more than two tabs, or with nothing after the second;
    // "1.5\t0\t" fails the last test.
    if (secondTab < 0 || line.indexOf('\t', secondTab + 1) >= 0 || secondTab + 1 == line.size())
        return std::nullopt;
    bool learnedOk = false;
    bool nudgeOk = false;
    const double learned = line.first(firstTab).toDouble(&learnedOk);
    const int nudge = line.sliced(firstTab + 1, secondTab - firstTab - 1).toInt(&nudgeOk);
    // Gains outside the range or not finite, and nudges beyond 36 either way, are skipped rather
    // than clamped.
    if (!learnedOk || !nudgeOk || !std::isfinite(learned) || learned < StationGain::Minimum
        || learned > StationGain::Maximum || std::abs(nudge) > MaxNudge)
        return std::nullopt;
    const QByteArray link = QByteArray::fromPercentEncoding(line.sliced(secondTab + 1).toByteArray());
    // A decoded newline would break the one-line-per-entry file.
    if (link.isEmpty() || link.contains('\n'))
        return std::nullopt;
    return StationGains::Entry{link, StationGain{learned, nudge}};
}

// The bytes of a link percent-encoded as toPercentEncoding() does, without encoding it.
qint64 percentEncodedSize(const QByteArray &link)
{
    qint64 size = 0;
    for (const char byte : link) {
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        // Example: "a b" counts 1 + 3 + 1 = 5 bytes, as the space becomes %20.
        size += unreserved ? 1 : 3;
    }
    return size;
}

QByteArray figures(const StationGain &gain)
{
    return QByteArray::number(gain.learned, 'f', 1) + '\t' + QByteArray::number(gain.nudge) + '\t';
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
    const QByteArrayView view(text);
    for (qsizetype start = 0; start < view.size();) {
        qsizetype end = view.indexOf('\n', start);
        if (end < 0)
            end = view.size();
        if (const std::optional<Entry> entry = parseLine(view.sliced(start, end - start)))
            gains.keep(entry->first, entry->second);
        start = end + 1;
    }
    return gains;
}

QByteArray StationGains::serialize() const
{
    QByteArray text;
    text.reserve(m_bytes);
    for (const Kept &kept : m_entries)
        text += line(kept.link, kept.gain);
    return text;
}

QByteArray StationGains::line(const QByteArray &link, const StationGain &gain)
{
    return figures(gain) + link.toPercentEncoding() + '\n';
}

std::optional<StationGain> StationGains::find(const QByteArray &link) const
{
    const auto found = m_index.constFind(link);
    return found == m_index.cend() ? std::nullopt : std::optional<StationGain>((*found)->gain);
}

bool StationGains::keep(const QByteArray &link, const StationGain &gain)
{
    if (!m_entries.empty() && m_entries.back().link == link && m_entries.back().gain == gain)
        return false;
    const bool wasKept = m_index.contains(link);
    remove(link);
    // Counted as line() would write it, figures, encoded link and newline: gain 1.5, nudge 0 and
    // link "x" give 6 + 1 + 1 = 8 bytes.
    const qint64 bytes = figures(gain).size() + percentEncodedSize(link) + 1;
    // A line too large for the byte bound by itself, or a capacity below one, leaves the station
    // out; true is returned only if it had been kept, since its removal was a change.
    if (bytes > m_maxBytes || m_capacity < 1)
        return wasKept;
    m_entries.push_back({link, gain, bytes});
    m_index.insert(link, std::prev(m_entries.end()));
    m_bytes += bytes;
    // Removing from the front lets the least recently kept stations go first.
    while (m_index.size() > m_capacity || m_bytes > m_maxBytes)
        remove(m_entries.front().link);
    return true;
}

void StationGains::remove(const QByteArray &link)
{
    const auto found = m_index.find(link);
    if (found == m_index.end())
        return;
    m_bytes -= (*found)->bytes;
    m_entries.erase(*found);
    m_index.erase(found);
}

QList<StationGains::Entry> StationGains::entries() const
{
    QList<Entry> entries;
    entries.reserve(size());
    for (const Kept &kept : m_entries)
        entries.append({kept.link, kept.gain});
    return entries;
}
