#pragma once

#include "StationGain.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

// Learned loudness gains keyed by link, in the order they were last kept (the oldest first).
// As a file: a line per station, the gain with one decimal, the listener's correction in whole
// dB and the percent-encoded link, a tab between them. Lines that are not three such fields,
// or hold figures out of range, are skipped.
class StationGains
{
public:
    using Entry = std::pair<QByteArray, StationGain>;

    // A file holding more than this is refused unread.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    static StationGains parse(const QByteArray &text, qsizetype capacity);
    QByteArray serialize() const;

    std::optional<StationGain> find(const QByteArray &link) const;
    // The station becomes the newest; beyond the capacity the oldest go.
    void keep(const QByteArray &link, const StationGain &gain, qsizetype capacity);
    void remove(const QByteArray &link);
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<Entry> m_entries;
};
