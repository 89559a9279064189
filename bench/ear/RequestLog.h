#pragma once

#include <QByteArray>
#include <QString>

// The request log of the test stream server or of the relay in front of a radio server: one
// line "request PATH MILLISECONDS" for each request as its head arrived and, from the relay,
// "sound PATH MILLISECONDS" as the first byte of sound passed to the listener, on the
// monotonic clock that the harness reads too.
class RequestLog
{
public:
    explicit RequestLog(QString path);

    // When the first line of the kind ("request" or "sound") for the path was logged after
    // the moment; negative when none came within the timeout. An empty log path never has one.
    double firstAfter(const QByteArray &kind, const QByteArray &path, double moment, double timeoutMilliseconds) const;

private:
    QString m_path;
};
