/*
 * Bounds the side files both ways. ReadLinesWithin cuts an oversized file to whole lines at its
 * start or end. LineBudget admits lines in order until the first that does not fit, and
 * PercentEncodedSize gives an entry's encoded size to charge against it.
 */
#include "SideFileLines.h"

#include "WholeFile.h"

qint64 PercentEncodedSize(QByteArrayView value)
{
    qint64 size = 0;
    for (const char byte : value) {
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        size += unreserved ? 1 : 3;
    }
    return size;
}

std::optional<QByteArray> ReadLinesWithin(const QString &path, qint64 maxBytes, KeptLines kept)
{
    QFile file;
    if (!OpenRegularFile(file, path).isEmpty())
        return std::nullopt;
    const qint64 size = file.size();
    const bool over = size > maxBytes;
    // From the end, one byte before the kept part tells whether its first line is whole.
    const qint64 start = over && kept == KeptLines::Last ? size - maxBytes - 1 : 0;
    if (!file.seek(start))
        return std::nullopt;
    QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (content.size() <= maxBytes && !over)
        return content;
    if (kept == KeptLines::First) {
        content.truncate(maxBytes);
        // Cut back past the last '\n' so no partial line remains; with none inside the bound,
        // nothing is kept.
        content.truncate(content.lastIndexOf('\n') + 1);
        return content;
    }
    const qsizetype firstEnd = content.indexOf('\n');
    // Everything up to the first '\n' is a partial line or the break just before the kept part;
    // without any '\n' nothing is kept.
    return firstEnd < 0 ? QByteArray() : content.sliced(firstEnd + 1);
}

bool LineBudget::take(qint64 lineBytes)
{
    // An oversized line is passed over without closing the budget, so later smaller lines may
    // still be written.
    if (lineBytes > m_bound)
        return false;
    if (m_full || lineBytes > m_left) {
        m_full = true;
        return false;
    }
    m_left -= lineBytes;
    return true;
}
