#pragma once

#include "RecentFacts.h"
#include "SideFileLines.h"
#include "WholeFile.h"

#include <QString>
#include <QtDebug>

#include <utility>

// The facts of the stations last played, in a file of their own in the data directory,
// bounded on read and on write. Read at the first question; every change is written at once,
// atomically. A file larger than the bound (as an older version may have written it) gives
// its newest entries, and the next change writes it within the bound. A file that cannot be
// read, or is no regular file, is left as it is: nothing is written over it in this run.
template<typename Line>
class RecentFactsFile
{
public:
    using Fact = typename Line::Fact;

    RecentFactsFile(QString path, qsizetype capacity)
        : m_path(std::move(path))
        , m_capacity(capacity)
        , m_facts(capacity)
    {
    }

    // A player that does not hold its data directory reads but writes nothing.
    void setWritable(bool writable) { m_writable = writable; }

    std::optional<Fact> find(const QByteArray &link) const
    {
        read();
        return m_facts.find(link);
    }

    // Each station becomes the newest, also with the fact it had: a station heard every day is
    // the last to go. False when they could not be written (they are still known until the
    // player ends).
    bool keep(const QList<std::pair<QByteArray, Fact>> &facts)
    {
        read();
        bool changed = false;
        for (const auto &[link, fact] : facts)
            changed = m_facts.keep(link, fact) || changed;
        if (!changed)
            return true;
        return m_writable && !m_unreadable && WriteFileAtomically(m_path, m_facts.serialize());
    }

    bool keep(const QByteArray &link, const Fact &fact) { return keep({{link, fact}}); }

private:
    void read() const
    {
        if (std::exchange(m_read, true) || !FileExists(m_path))
            return;
        // The newest stations come last.
        const std::optional<QByteArray> text =
            ReadLinesWithin(m_path, RecentFacts<Line>::MaxFileBytes, KeptLines::Last);
        if (!text) {
            qWarning("%s cannot be read: what is learned now is not kept in it.", qPrintable(m_path));
            m_unreadable = true;
            return;
        }
        m_facts = RecentFacts<Line>::parse(*text, m_capacity);
    }

    const QString m_path;
    const qsizetype m_capacity;
    bool m_writable = true;
    // Read at the first question, which may come from a look-up.
    mutable bool m_read = false;
    mutable bool m_unreadable = false;
    mutable RecentFacts<Line> m_facts;
};
