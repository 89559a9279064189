/*
 * Splits text into lines at LF, dropping a CR only where it directly precedes an LF.
 */
#include "InputLines.h"

QList<QByteArray> SplitInputLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        qsizetype lineEnd = end;
        // A CR in the last line with no LF after it stays, so "a\r\nb\r" gives "a" and "b\r".
        if (lineEnd > start && end < text.size() && text[lineEnd - 1] == '\r')
            --lineEnd;
        lines.append(text.sliced(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}
