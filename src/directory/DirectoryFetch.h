#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

// One GET of a directory through the program's HTTP transport, run to its end on the calling
// thread (a worker's). A server that stays slower than MinimumBytesPerSecond for stallSeconds
// (a silent one included), or has not answered whole within deadlineSeconds, is given up, so
// that a search never waits for ever on a server that keeps its connection alive with a
// byte now and then.
struct DirectoryFetch {
    static constexpr int MinimumBytesPerSecond = 1024;

    QString url;
    QByteArray userAgent;
    qint64 maxBytes = 0;
    int stallSeconds = 30;
    int deadlineSeconds = 60;
    QList<QByteArray> extraHeaders;
};

struct FetchOutcome {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QByteArray entityTag;
    QByteArray lastModified;
    QString failure;  // why it failed, in a few words
};

FetchOutcome Fetch(const DirectoryFetch &request, const std::atomic<bool> &cancelled);

