#pragma once

#include "StationGain.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <limits>
#include <list>
#include <optional>
#include <utility>

// Learned loudness gains keyed by link, in the order they were last kept (the oldest first),
// bounded by a count and by the bytes of their file. As a file: a line per station, the gain
// with one decimal, the listener's correction in whole dB and the percent-encoded link, a tab
// between them. Lines that are not three such fields, or hold figures out of range, are
// skipped; a link given twice counts where it comes last.
class StationGains
{
public:
    using Entry = std::pair<QByteArray, StationGain>;

    // What the reader takes of a file: the newest entries within this many bytes.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();

    explicit StationGains(qsizetype capacity = Unbounded, qint64 maxBytes = MaxFileBytes);
    // Each line is kept as keep() keeps it: linear in the text, however many stations it holds.
    static StationGains parse(const QByteArray &text, qsizetype capacity = Unbounded, qint64 maxBytes = MaxFileBytes);
    QByteArray serialize() const;
    // The line a station takes in the file.
    static QByteArray line(const QByteArray &link, const StationGain &gain);

    std::optional<StationGain> find(const QByteArray &link) const;
    // The station becomes the newest, whether its gain changed or not; beyond the capacity or
    // the bytes the oldest go, and a station whose line alone outgrows the bytes is not kept.
    // False when nothing changed: it was the newest already, with this gain.
    bool keep(const QByteArray &link, const StationGain &gain);
    void remove(const QByteArray &link);
    // The oldest first.
    QList<Entry> entries() const;
    qsizetype size() const { return m_index.size(); }
    bool isEmpty() const { return m_index.isEmpty(); }

private:
    struct Kept {
        QByteArray link;
        StationGain gain;
        qint64 bytes;  // of its line in the file
    };

    qsizetype m_capacity;
    qint64 m_maxBytes;
    // A list for the order, the index for finding a link in it: neither a keep nor a find
    // goes through all the entries.
    std::list<Kept> m_entries;
    QHash<QByteArray, std::list<Kept>::iterator> m_index;
    qint64 m_bytes = 0;
};
