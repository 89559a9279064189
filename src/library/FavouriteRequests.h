#pragma once

#include "StreamRequests.h"

class StationList;

// The requests of those links that the favourites still hold, as many as their file holds: a
// request outlives no favourite (FavouriteFacts.h).
StreamRequests RequestsOfFavourites(const StationList &favourites, const StreamRequests &requests);
