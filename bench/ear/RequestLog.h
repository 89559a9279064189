#pragma once

#include <QByteArray>
#include <QString>

// The request log of the test stream server: one line "request PATH MILLISECONDS" for each
// request as its head arrived, on the monotonic clock that the harness reads too.
class RequestLog
{
public:
    explicit RequestLog(QString path);

    // When the first request for the path arrived after the moment; negative when none came
    // within the timeout. An empty log path never has one.
    double requestAfter(const QByteArray &path, double moment, double timeoutMilliseconds) const;

private:
    QString m_path;
};
