#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Reading the head of an HTTP response, one line at a time.

// The status code of a status line ("HTTP/1.0 200 OK"); nothing for any other line.
std::optional<int> ParseStatusLine(QByteArrayView line);

inline bool IsInterimStatus(int status) { return status >= 100 && status < 200; }
inline bool IsSuccessStatus(int status) { return status >= 200 && status < 300; }
inline bool IsRedirectStatus(int status) { return status >= 300 && status < 400; }

// The value of a header line with the given name (compared without regard to case), with
// the blanks around it removed; nothing when the line is another header.
std::optional<QByteArray> HeaderValue(QByteArrayView line, QByteArrayView name);

// A Content-Length text as a length: decimal digits only, within the signed 32-bit range.
std::optional<qint32> ParseContentLength(QByteArrayView text);

// The heads of the responses to one request, as the transport hands over their lines. A
// status line starts a new head, so the interim (1xx) and redirect heads that may come
// before the final one are read alike; the blank line ends a head.
class ResponseHead
{
public:
    // What the blank line that ends a head means for the transfer.
    enum class End {
        Interim,   // another head follows
        Redirect,  // a 3xx with a Location: the transport follows it, its body is not ours
        Body,      // a 2xx: the body follows
        Refused,   // any other status, or a 2xx whose Content-Length cannot be read
    };

    // Takes one line, its line break included; the End of the head when it was the blank
    // line that ends one, otherwise nothing.
    std::optional<End> addLine(QByteArrayView line);

    int status() const { return m_status; }
    // The announced length of the head that ended with Body; nothing when none was sent.
    std::optional<qint32> contentLength() const { return m_contentLength; }

private:
    End end();

    int m_status = 0;
    std::optional<QByteArray> m_contentLengthText;
    std::optional<qint32> m_contentLength;
    // libcurl follows the Location by its own rules; that one came is all a head tells here.
    bool m_hasLocation = false;
};
