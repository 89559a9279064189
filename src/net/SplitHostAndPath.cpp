#include "SplitHostAndPath.h"

HostAndPath SplitHostAndPath(const QString &url)
{
    const QLatin1String scheme("http://");
    const QString rest = url.startsWith(scheme, Qt::CaseInsensitive) ? url.mid(scheme.size()) : url;
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        return {QString(), rest};
    return {rest.left(slash), rest.mid(slash)};
}
