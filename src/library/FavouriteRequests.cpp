#include "FavouriteRequests.h"

#include "LinkCodec.h"
#include "StationList.h"

StreamRequests RequestsOfFavourites(const StationList &favourites, const StreamRequests &requests)
{
    StreamRequests kept;
    for (qsizetype row = 0; row < favourites.count(); ++row) {
        const std::optional<QByteArray> stored = favourites.link(row);
        if (!stored)
            continue;
        const QByteArray link = DecodeStoredLink(*stored);
        const auto request = requests.constFind(link);
        if (request != requests.cend())
            kept.insert(link, *request);
    }
    return kept;
}
