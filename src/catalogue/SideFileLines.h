#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The side files of the data directory (the favourites' requests, logos and gains, the other
// stations' gains) hold one entry a line and are read with a bound in bytes. What the player
// writes into one never outgrows what it reads back: an entry that would lose the whole file
// at the next start is dropped instead.

// The bytes a value takes percent-encoded as QByteArray::toPercentEncoding() encodes it, found
// without encoding it.
qint64 PercentEncodedSize(QByteArrayView value);

// Which lines a reader keeps of a file larger than its bound, as an older version may have
// written it: those at its start, or those at its end where the newest entries come last.
enum class KeptLines { First, Last };

// The whole file when it fits in maxBytes, else the whole lines within maxBytes at the end
// kept; nothing when it is not a regular file (refused before it is opened: a FIFO would block)
// or cannot be read.
std::optional<QByteArray> ReadLinesWithin(const QString &path, qint64 maxBytes, KeptLines kept);

// The room left in a side file while its entries are chosen, the most needed first.
class LineBudget
{
public:
    explicit LineBudget(qint64 maxBytes)
        : m_bound(maxBytes)
        , m_left(maxBytes)
    {
    }

    // Whether a line of this many bytes is written. One larger than the whole bound never is;
    // from the first one that no longer fits on, none is: the less needed entries go first.
    bool take(qint64 lineBytes);

private:
    const qint64 m_bound;
    qint64 m_left;
    bool m_full = false;
};
