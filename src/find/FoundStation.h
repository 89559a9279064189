#pragma once

#include <QByteArray>

// A station found in a directory, as the player plays it and keeps it among the favourites.
struct FoundStation {
    QByteArray name;
    QByteArray link;
    QByteArray referrer;   // sent with the stream's requests when not empty
    QByteArray userAgent;  // likewise
    QByteArray logo{};     // the station's logo link; empty when it has none
    QByteArray guideId{};  // TV: the channel in the guides ("channel@feed"), when known
};

// What the "Find stations" window needs of the player window, which implements it.
class FoundStationPlayer
{
public:
    virtual ~FoundStationPlayer() = default;

    // Plays the station at once, as a station picked in the catalogue plays.
    virtual void playFoundStation(const FoundStation &station) = 0;
    // False when the favorites were not changed (the player has said why).
    virtual bool addFoundStationToFavourites(const FoundStation &station) = 0;
};
