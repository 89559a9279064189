#pragma once

#include "Station.h"

#include <QByteArray>
#include <QString>

// What the playlist window needs of the player: it makes a station current, writes the player
// window's status line, tells that a play may follow, asks for playback and opens the
// directories' window. The application implements it, handing each request to the part it
// concerns.
class PlayerWindowAccess
{
public:
    virtual ~PlayerWindowAccess() = default;

    // The station of the entry picked, with every fact known of it.
    virtual void setCurrentStation(const Station &station) = 0;
    virtual void setStatusText(const QString &text) = 0;
    virtual void butPlayClick() = 0;
    // The listener picked a station: playing it may follow.
    virtual void prepareToPlay() {}
    // The listener points at the station with this link: playing it may follow.
    virtual void prepareToPlayLink(const QByteArray &link)
    {
        (void)link;
        prepareToPlay();
    }
    // A link or a path from outside the catalogue (a drop) is to be played, under a title
    // when one is known.
    virtual void openFromOutside(const QByteArray &link, const QByteArray &title) = 0;
    // Brings up the window that finds stations in the radio and TV directories.
    virtual void openFindStations() = 0;
    // Brings up the TV guide window; a player without guides has none.
    virtual void openGuide() {}
};
