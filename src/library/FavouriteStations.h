#pragma once

#include "FavouriteLogos.h"
#include "PlaylistFile.h"
#include "StreamRequests.h"

#include <QByteArray>
#include <QString>

class StationList;

// How an import went: what the status line tells.
struct ImportCount {
    int added = 0;
    int alreadyThere = 0;
    int notRead = 0;
};

// Appends, in their order, the stations whose links the player takes (checked as links from
// outside are) and that the favourites do not hold yet; a link refused counts as an entry
// not read. Links are stored encoded as every favourite's link is; the requests an entry
// carries are kept with its link, and its logo with its link as kept where the favourite of
// that link has none yet.
ImportCount AppendNewFavourites(StationList &favourites, StreamRequests &requests, FavouriteLogos &logos,
                                const QList<PlaylistStation> &stations);

// "N stations added, M already in your favorites, K entries not read" on the status line.
QString ImportStatusText(const ImportCount &count);

// The favourites as an M3U, PLS or XSPF file in UTF-8 (names stored in Windows-1252 are
// converted), with their plain links and, where the format has room for them (M3U), their
// requests; a name without a link is left out.
QByteArray FavouritesPlaylistText(const StationList &favourites, const StreamRequests &requests,
                                  PlaylistFileFormat format, const FavouriteLogos &logos = {});

// The name a station of a link gets when none is given: the link's host, or for a file its
// name; the link itself when it has neither.
QByteArray DefaultStationName(const QByteArray &link);
