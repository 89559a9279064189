/*
 * Collects a request's bytes until the blank line that ends its head, then splits the head into
 * lines and checks the request line. header and contentLength search those kept lines later.
 */
#include "HttpRequestHead.h"

#include <QList>

HttpRequestHead::State HttpRequestHead::add(QByteArrayView bytes)
{
    if (m_state == State::Complete) {
        m_rest += bytes;
        return m_state;
    }
    if (m_state == State::Refused)
        return m_state;
    // The end of the head may be split between two pieces.
    const qsizetype searchFrom = qMax<qsizetype>(0, m_buffer.size() - 3);
    m_buffer += bytes;
    const qsizetype end = m_buffer.indexOf("\r\n\r\n", searchFrom);
    if (end < 0) {
        if (m_buffer.size() > MaxBytes)
            m_state = State::Refused;
        return m_state;
    }
    // A head can arrive whole in one piece, so a terminator found beyond MaxBytes still refuses
    // it.
    if (end > MaxBytes) {
        m_state = State::Refused;
        return m_state;
    }
    m_rest = m_buffer.sliced(end + 4);
    parse(QByteArrayView(m_buffer).first(end));
    m_buffer.clear();
    return m_state;
}

void HttpRequestHead::parse(QByteArrayView head)
{
    // Split on newline only, so each line but the last keeps its carriage return. The trimming
    // happens here for the request line, and in header() for names and values.
    m_lines = head.toByteArray().split('\n');
    const QList<QByteArray> request = m_lines.takeFirst().trimmed().split(' ');
    // "GET  / HTTP/1.1", with two spaces, splits into four parts and is refused.
    if (request.size() != 3 || request[0].isEmpty() || request[1].isEmpty() || !request[2].startsWith("HTTP/1.")) {
        m_state = State::Refused;
        return;
    }
    m_method = request[0];
    m_target = request[1];
    m_state = State::Complete;
}

QByteArray HttpRequestHead::header(QByteArrayView name) const
{
    for (const QByteArray &line : m_lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

qint64 HttpRequestHead::contentLength() const
{
    const QByteArray value = header("Content-Length");
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const qint64 length = value.toLongLong(&ok);
    // "-5" or "12a" gives -1, not 0.
    return ok && length >= 0 ? length : -1;
}
