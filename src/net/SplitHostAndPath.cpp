#include "SplitHostAndPath.h"

HostAndPath SplitHostAndPath(const QString &url)
{
    const QLatin1String plain("http://");
    const QLatin1String secure("https://");
    HostAndPath split;
    QString rest = url;
    if (url.startsWith(plain, Qt::CaseInsensitive)) {
        rest = url.mid(plain.size());
    } else if (url.startsWith(secure, Qt::CaseInsensitive)) {
        rest = url.mid(secure.size());
        split.secure = true;
    }
    const qsizetype slash = rest.indexOf(u'/');
    // Without a slash, "a.b" becomes the path and the host stays empty.
    if (slash < 0) {
        split.path = rest;
    } else {
        split.host = rest.left(slash);
        split.path = rest.mid(slash);
    }
    return split;
}
