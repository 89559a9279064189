#pragma once

#include <QString>

struct HostAndPath {
    QString host;
    QString path;
    bool secure = false;  // the address began with "https://"
};

// Splits a fetch address into the host and the path that follows it. An "http://" or
// "https://" prefix in any letter case is dropped; the host runs up to the first slash and
// the path starts at it. Without any slash the host is empty and the whole rest is the
// path. Nothing else is parsed: a ":port" or another scheme simply stays in the host text.
HostAndPath SplitHostAndPath(const QString &url);
