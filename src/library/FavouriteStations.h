#pragma once

#include "PlaylistFile.h"
#include "Station.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How an import went: what the status line tells.
struct ImportCount {
    int added = 0;
    int alreadyThere = 0;
    int notRead = 0;
};

// The stations a playlist's entries become among the favourites, in their order: those whose
// links the player takes (checked as links from outside are), each under its link as kept (an
// icy:// entry is a station of its http:// link) with every fact the entry carries, its name
// cleaned or, where the entry gives none, made from the link. A link refused counts as an
// entry not read.
struct EntriesToImport {
    QList<Station> stations;
    int notRead = 0;
};
EntriesToImport StationsToImport(const QList<PlaylistStation> &entries);

// "N stations added, M already in your favorites, K entries not read" on the status line.
QString ImportStatusText(const ImportCount &count);

// The favourites as an M3U, PLS or XSPF file in UTF-8 (names stored in Windows-1252 are
// converted), with their plain links and whatever else the format has room for (M3U: the
// requests, the guide id and shift, the logo and the archive); a name without a link is left
// out.
QByteArray FavouritesPlaylistText(const QList<Station> &favourites, PlaylistFileFormat format);

// The name a station of a link gets when none is given: the link's host, or for a file its
// name; the link itself when it has neither.
QByteArray DefaultStationName(const QByteArray &link);
