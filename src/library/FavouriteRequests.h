#pragma once

#include "StreamRequests.h"

class StationList;

// The requests of those links that the favourites still hold: a request outlives no favourite.
StreamRequests RequestsOfFavourites(const StationList &favourites, const StreamRequests &requests);
