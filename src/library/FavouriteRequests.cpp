/*
 * Trims stream requests to the favourites' links, within the requests file's byte bound.
 */
#include "FavouriteRequests.h"

#include "FavouriteFacts.h"

StreamRequests RequestsOfFavourites(const StationList &favourites, const StreamRequests &requests)
{
    return FactsOfFavourites(favourites, requests, MaxStreamRequestsBytes, StreamRequestLine);
}
