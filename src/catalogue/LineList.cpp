#include "LineList.h"

#include <cstring>

LineList LineList::parse(const QByteArray &text)
{
    LineList lines;
    const char *begin = text.constData();
    const char *zero = static_cast<const char *>(std::memchr(begin, '\0', size_t(text.size())));
    const qsizetype end = zero ? zero - begin : text.size();
    lines.m_bytes = zero ? text.left(end) : text;

    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = begin[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.m_spans.push_back({start, i - start});
        if (c == '\r' && i + 1 < end && begin[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < end)
        lines.m_spans.push_back({start, end - start});
    return lines;
}

QByteArrayView LineList::view(qsizetype i) const
{
    const Span &span = m_spans[size_t(i)];
    return QByteArrayView(m_bytes.constData() + span.offset, span.length);
}

void LineList::append(QByteArrayView item)
{
    insert(size(), item);
}

void LineList::insert(qsizetype i, QByteArrayView item)
{
    m_spans.insert(m_spans.begin() + i, Span{m_bytes.size(), item.size()});
    m_bytes.append(item);
}

void LineList::removeAt(qsizetype i)
{
    m_spans.erase(m_spans.begin() + i);
}

QByteArray LineList::serialize() const
{
    qsizetype total = 0;
    for (const Span &span : m_spans)
        total += span.length + 2;
    QByteArray text;
    text.reserve(total);
    for (const Span &span : m_spans) {
        text.append(m_bytes.constData() + span.offset, span.length);
        text.append("\r\n", 2);
    }
    return text;
}

LineList LineList::withAsciiLettersLowered() const
{
    LineList lowered = *this;
    char *bytes = lowered.m_bytes.data();
    for (qsizetype i = 0, n = lowered.m_bytes.size(); i < n; ++i) {
        if (bytes[i] >= 'A' && bytes[i] <= 'Z')
            bytes[i] = char(bytes[i] + ('a' - 'A'));
    }
    return lowered;
}
