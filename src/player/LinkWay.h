#pragma once

#include <QByteArray>

// Which way a link takes when it is played.
enum class LinkWay {
    Nothing,          // no link: Play does nothing
    WebPage,          // a link with "#": handed to the browser, and given to the engine of the last play
    RealPlayer,       // ".ram" or ".rm" in it: the RealPlayer side, which reads .ram playlists itself
    Playlist,         // a playlist to fetch or read first, then its first stream plays
    // An http(s) or icy link: the Media Player side opens it on the player's own connection,
    // which hands it to libmpv when the answer is no live stream (an HLS index, a playlist).
    OwnConnection,
    MediaPlayer,      // everything else the Media Player side plays on libmpv's own network or files
    Refused,          // from outside, and not something the player plays
};

// Where a link comes from: a list of the catalogue or the favourites plays what it holds;
// what comes from outside (the command line, the desktop, a drop, the finder) is checked
// first, and a playlist among it is read rather than played.
enum class LinkOrigin { List, Outside };

// The one place that decides it.
LinkWay WayOfLink(const QByteArray &link, LinkOrigin origin);
