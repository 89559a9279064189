#pragma once

#include "FileSetInstall.h"
#include "StationGain.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class StationList;

using FavouriteGains = QHash<QByteArray, StationGain>;

inline constexpr char FavouriteGainsFileName[] = "favgains.dat";

// The gains of those links that the favourites still hold, as many as their file holds: a gain
// outlives no favourite (FavouriteFacts.h).
FavouriteGains GainsOfFavourites(const StationList &favourites, const FavouriteGains &gains);

// The favourites' gains in the data directory; none when the file is missing or unreadable,
// those of its first StationGains::MaxFileBytes when it is larger.
FavouriteGains ReadFavouriteGains(const QString &dataDirectory);

// The gains' file as written with the favourites (sorted by link, so that it does not change
// from one save to the next); none when there are no gains and never was a file of them, as
// before there were any.
std::vector<FileContent> FavouriteGainsFiles(const QString &dataDirectory, const FavouriteGains &gains);
