#pragma once

#include "Station.h"

// What the "Find stations" window needs of the player; the application implements it. A station
// found in a directory comes as the player plays it and keeps it among the favourites: with
// its requests, its logo and, for TV, its channel in the guides ("channel@feed").
class FoundStationPlayer
{
public:
    virtual ~FoundStationPlayer() = default;

    // Plays the station at once, as a station picked in the catalogue plays.
    virtual void playFoundStation(const Station &station) = 0;
    // False when the favorites were not changed (the player has said why).
    virtual bool addFoundStationToFavourites(const Station &station) = 0;
};
