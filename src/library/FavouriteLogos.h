#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class StationList;

// The logo link of each favourite that has one, by the favourite's link as played. Older
// versions of the player read only fav.dat and sys4.dat, so these live in a file of their own
// beside them, written with them as one unit.
using FavouriteLogos = QHash<QByteArray, QByteArray>;

inline constexpr char FavouriteLogosFile[] = "favlogos.dat";
inline constexpr qint64 MaxFavouriteLogosBytes = 4 * 1024 * 1024;

// One line per favourite: its link and its logo link, each percent-encoded, with a tab
// between them, sorted by link. Lines that are not two such fields are skipped.
QByteArray SerializeFavouriteLogos(const FavouriteLogos &logos);
FavouriteLogos ParseFavouriteLogos(const QByteArray &text);
QByteArray FavouriteLogoLine(const QByteArray &link, const QByteArray &logo);

// The logos in the data directory; none when the file is missing or unreadable, those of its
// first MaxFavouriteLogosBytes when it is larger.
FavouriteLogos ReadFavouriteLogos(const QString &dataDirectory);
QString FavouriteLogosPath(const QString &dataDirectory);

// The logos of those links that the favourites still hold, as many as their file holds: a logo
// outlives no favourite (FavouriteFacts.h).
FavouriteLogos LogosOfFavourites(const StationList &favourites, const FavouriteLogos &logos);
