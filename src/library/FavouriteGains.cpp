#include "FavouriteGains.h"

#include "DataDirectory.h"
#include "LinkCodec.h"
#include "StationGains.h"
#include "StationList.h"
#include "WholeFile.h"

#include <algorithm>
#include <limits>

namespace {

QString gainsPath(const QString &dataDirectory)
{
    return DataFilePath(dataDirectory, QLatin1String(FavouriteGainsFileName));
}

} // namespace

FavouriteGains GainsOfFavourites(const StationList &favourites, const FavouriteGains &gains)
{
    FavouriteGains kept;
    for (qsizetype row = 0; row < favourites.count(); ++row) {
        const QByteArray link = DecodeStoredLink(favourites.link(row).value_or(QByteArray()));
        const auto gain = gains.constFind(link);
        if (gain != gains.cend())
            kept.insert(link, *gain);
    }
    return kept;
}

FavouriteGains ReadFavouriteGains(const QString &dataDirectory)
{
    const std::optional<QByteArray> text = ReadWholeFile(gainsPath(dataDirectory), StationGains::MaxFileBytes);
    FavouriteGains gains;
    if (!text)
        return gains;
    const StationGains read = StationGains::parse(*text, std::numeric_limits<qsizetype>::max());
    for (const auto &[link, gain] : read.entries())
        gains.insert(link, gain);
    return gains;
}

std::vector<FileContent> FavouriteGainsFiles(const QString &dataDirectory, const FavouriteGains &gains)
{
    const QString path = gainsPath(dataDirectory);
    if (gains.isEmpty() && !FileExists(path))
        return {};
    QList<QByteArray> links = gains.keys();
    std::sort(links.begin(), links.end());
    StationGains sorted;
    for (const QByteArray &link : links)
        sorted.keep(link, gains.value(link), links.size());
    return {{path, sorted.serialize()}};
}
