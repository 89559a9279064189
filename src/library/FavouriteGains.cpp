/*
 * Loads, trims and writes the favourites' gains as one side file in the data directory, keyed by
 * the link as played. GainsOfFavourites keeps only the gains of links a favourite still holds,
 * within the file's byte bound. FavouriteGainsFiles turns what is left into that file's content.
 */
#include "FavouriteGains.h"

#include "DataDirectory.h"
#include "FavouriteFacts.h"
#include "SideFileLines.h"
#include "StationGains.h"
#include "WholeFile.h"

#include <algorithm>

namespace {

QString gainsPath(const QString &dataDirectory)
{
    return DataFilePath(dataDirectory, QLatin1String(FavouriteGainsFileName));
}

} // namespace

FavouriteGains GainsOfFavourites(const StationList &favourites, const FavouriteGains &gains)
{
    return FactsOfFavourites(favourites, gains, StationGains::MaxFileBytes, StationGains::line);
}

FavouriteGains ReadFavouriteGains(const QString &dataDirectory)
{
    const std::optional<QByteArray> text =
        ReadLinesWithin(gainsPath(dataDirectory), StationGains::MaxFileBytes, KeptLines::First);
    FavouriteGains gains;
    if (!text)
        return gains;
    const StationGains read = StationGains::parse(*text);
    gains.reserve(read.size());
    for (const auto &[link, gain] : read.entries())
        gains.insert(link, gain);
    return gains;
}

std::vector<FileContent> FavouriteGainsFiles(const QString &dataDirectory, const FavouriteGains &gains)
{
    const QString path = gainsPath(dataDirectory);
    // An existing file is still rewritten when no gains remain, so old gains are emptied out
    // rather than left behind.
    if (gains.isEmpty() && !FileExists(path))
        return {};
    QList<QByteArray> links = gains.keys();
    std::sort(links.begin(), links.end());
    QByteArray text;
    for (const QByteArray &link : links)
        text += StationGains::line(link, gains.value(link));
    return {{path, text}};
}
