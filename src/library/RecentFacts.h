#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <iterator>
#include <limits>
#include <list>
#include <optional>
#include <utility>

// Facts of stations keyed by link, in the order they were last kept (the oldest first),
// bounded by a count and by the bytes of their file, each a line as its Line format (see
// FactLines.h) writes it. Lines the format does not read are skipped; a link given twice
// counts where it comes last.
template<typename Line>
class RecentFacts
{
public:
    using Fact = typename Line::Fact;
    using Entry = std::pair<QByteArray, Fact>;

    // What the reader takes of a file: the newest entries within this many bytes.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();

    explicit RecentFacts(qsizetype capacity = Unbounded, qint64 maxBytes = MaxFileBytes)
        : m_capacity(capacity)
        , m_maxBytes(maxBytes)
    {
    }

    // Each line is kept as keep() keeps it: linear in the text, however many stations it holds.
    static RecentFacts parse(const QByteArray &text, qsizetype capacity = Unbounded, qint64 maxBytes = MaxFileBytes)
    {
        RecentFacts facts(capacity, maxBytes);
        const QByteArrayView view(text);
        for (qsizetype start = 0; start < view.size();) {
            qsizetype end = view.indexOf('\n', start);
            if (end < 0)
                end = view.size();
            if (const std::optional<Entry> entry = Line::read(view.sliced(start, end - start)))
                facts.keep(entry->first, entry->second);
            start = end + 1;
        }
        return facts;
    }

    QByteArray serialize() const
    {
        QByteArray text;
        text.reserve(m_bytes);
        for (const Kept &kept : m_entries)
            text += Line::line(kept.link, kept.fact);
        return text;
    }

    // The line a station takes in the file.
    static QByteArray line(const QByteArray &link, const Fact &fact) { return Line::line(link, fact); }

    std::optional<Fact> find(const QByteArray &link) const
    {
        const auto found = m_index.constFind(link);
        return found == m_index.cend() ? std::nullopt : std::optional<Fact>((*found)->fact);
    }

    // The station becomes the newest, whether its fact changed or not; beyond the capacity or
    // the bytes the oldest go, and a station whose line alone outgrows the bytes is not kept.
    // False when nothing changed: it was the newest already, with this fact.
    bool keep(const QByteArray &link, const Fact &fact)
    {
        if (!m_entries.empty() && m_entries.back().link == link && m_entries.back().fact == fact)
            return false;
        const bool wasKept = m_index.contains(link);
        remove(link);
        const qint64 bytes = Line::lineBytes(link, fact);
        if (bytes > m_maxBytes || m_capacity < 1)
            return wasKept;
        m_entries.push_back({link, fact, bytes});
        m_index.insert(link, std::prev(m_entries.end()));
        m_bytes += bytes;
        while (m_index.size() > m_capacity || m_bytes > m_maxBytes)
            remove(m_entries.front().link);
        return true;
    }

    void remove(const QByteArray &link)
    {
        const auto found = m_index.find(link);
        if (found == m_index.end())
            return;
        m_bytes -= (*found)->bytes;
        m_entries.erase(*found);
        m_index.erase(found);
    }

    // The oldest first.
    QList<Entry> entries() const
    {
        QList<Entry> entries;
        entries.reserve(size());
        for (const Kept &kept : m_entries)
            entries.append({kept.link, kept.fact});
        return entries;
    }

    qsizetype size() const { return m_index.size(); }
    bool isEmpty() const { return m_index.isEmpty(); }

private:
    struct Kept {
        QByteArray link;
        Fact fact;
        qint64 bytes;  // of its line in the file
    };

    qsizetype m_capacity;
    qint64 m_maxBytes;
    // A list for the order, the index for finding a link in it: neither a keep nor a find
    // goes through all the entries.
    std::list<Kept> m_entries;
    QHash<QByteArray, typename std::list<Kept>::iterator> m_index;
    qint64 m_bytes = 0;
};
