#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Reading the head of an HTTP response, one line at a time.

// The status code of a status line ("HTTP/1.0 200 OK"); nothing for any other line.
std::optional<int> ParseStatusLine(QByteArrayView line);

inline bool IsInterimStatus(int status) { return status >= 100 && status < 200; }
inline bool IsSuccessStatus(int status) { return status >= 200 && status < 300; }

// The value of a header line with the given name (compared without regard to case), with
// the blanks around it removed; nothing when the line is another header.
std::optional<QByteArray> HeaderValue(QByteArrayView line, QByteArrayView name);

// A Content-Length text as a length: decimal digits only, within the signed 32-bit range.
std::optional<qint32> ParseContentLength(QByteArrayView text);
