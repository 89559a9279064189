/*
 * Builds the search request: fixed ordering, broken stations hidden and one page per request,
 * followed by each filter that is not blank, trimmed and percent-encoded.
 */
#include "RadioQuery.h"

#include <QUrl>

namespace {

void addParameter(QByteArray &path, const char *name, const QString &value)
{
    if (value.trimmed().isEmpty())
        return;
    path += '&';
    path += name;
    path += '=';
    path += QUrl::toPercentEncoding(value.trimmed());
}

} // namespace

QByteArray RadioSearchPath(const RadioQuery &query)
{
    QByteArray path = "/json/stations/search?order=clickcount&reverse=true&hidebroken=true&limit="
        + QByteArray::number(RadioQuery::PageSize) + "&offset=" + QByteArray::number(qMax(0, query.offset));
    addParameter(path, "name", query.name);
    addParameter(path, "countrycode", query.countryCode.toUpper());
    addParameter(path, "tag", query.tag);
    addParameter(path, "codec", query.codec);
    if (query.bitrateMin > 0)
        addParameter(path, "bitrateMin", QString::number(query.bitrateMin));
    return path;
}

QByteArray RadioClickPath(const QByteArray &stationUuid)
{
    // Percent-encoding keeps any uuid within a single path segment.
    return "/json/url/" + QUrl::toPercentEncoding(QString::fromUtf8(stationUuid));
}
