/*
 * Reads lines one at a time from a view by searching for each LF; SplitInputLines copies every
 * line the reader gives into its own array.
 */
#include "InputLines.h"

std::optional<QByteArrayView> InputLineReader::next()
{
    if (m_start >= m_text.size())
        return std::nullopt;
    qsizetype end = m_text.indexOf('\n', m_start);
    if (end < 0)
        end = m_text.size();
    qsizetype lineEnd = end;
    // The CR is dropped only when an LF follows it, so "a\r" at the very end keeps its CR.
    if (lineEnd > m_start && end < m_text.size() && m_text[lineEnd - 1] == '\r')
        --lineEnd;
    const QByteArrayView line = m_text.sliced(m_start, lineEnd - m_start);
    m_start = end + 1;
    ++m_lineNumber;
    return line;
}

QList<QByteArray> SplitInputLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    InputLineReader reader(text);
    while (const std::optional<QByteArrayView> line = reader.next())
        lines.append(line->toByteArray());
    return lines;
}
