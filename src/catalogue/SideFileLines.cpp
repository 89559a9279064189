#include "SideFileLines.h"

#include "WholeFile.h"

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
        content.truncate(content.lastIndexOf('\n') + 1);
        return content;
    }
    const qsizetype firstEnd = content.indexOf('\n');
    return firstEnd < 0 ? QByteArray() : content.sliced(firstEnd + 1);
}

bool LineBudget::take(qint64 lineBytes)
{
    if (lineBytes > m_bound)
        return false;
    if (m_full || lineBytes > m_left) {
        m_full = true;
        return false;
    }
    m_left -= lineBytes;
    return true;
}
