/*
 * Reads the heads of HTTP responses line by line: a status line resets the head, header lines keep
 * the Content-Length text and whether a non-empty Location came, and the blank line gets its
 * verdict from end(). The length is parsed only there and only for a 2xx head, so a bad length in
 * an interim, redirect or error head does no harm.
 */
#include "ResponseHead.h"

#include <limits>

std::optional<int> ParseStatusLine(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return std::nullopt;
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    // Three characters must follow the first blank: "HTTP/1.0 20" (11 bytes, blank at 8) is
    // refused, while "HTTP/1.0 200" (12 bytes) passes.
    if (line.size() < blank + 4)
        return std::nullopt;
    const QByteArrayView code = line.sliced(blank + 1, 3);
    int status = 0;
    for (const char digit : code) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        status = status * 10 + (digit - '0');
    }
    return status;
}

std::optional<QByteArray> HeaderValue(QByteArrayView line, QByteArrayView name)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return line.sliced(colon + 1).trimmed().toByteArray();
}

std::optional<qint32> ParseContentLength(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
        // Checked after every digit, so the qint64 sum never overflows: "2147483648" fails at its
        // last digit.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(value);
}

std::optional<ResponseHead::End> ResponseHead::addLine(QByteArrayView line)
{
    // An earlier head's values are dropped, so the length of a 100 or 301 head cannot stand for
    // the final one.
    if (const std::optional<int> status = ParseStatusLine(line)) {
        m_status = *status;
        m_contentLengthText.reset();
        m_contentLength.reset();
        m_hasLocation = false;
        return std::nullopt;
    }
    if (line.trimmed().isEmpty())
        return end();
    if (std::optional<QByteArray> value = HeaderValue(line, "Content-Length"))
        m_contentLengthText = std::move(value);
    else if (std::optional<QByteArray> value = HeaderValue(line, "Location"))
        m_hasLocation = m_hasLocation || !value->isEmpty();
    return std::nullopt;
}

ResponseHead::End ResponseHead::end()
{
    if (IsInterimStatus(m_status))
        return End::Interim;
    if (IsRedirectStatus(m_status) && m_hasLocation)
        return End::Redirect;
    if (!IsSuccessStatus(m_status))
        return End::Refused;
    if (m_contentLengthText) {
        m_contentLength = ParseContentLength(*m_contentLengthText);
        if (!m_contentLength)
            return End::Refused;
    }
    return End::Body;
}
