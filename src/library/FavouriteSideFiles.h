#pragma once

#include "FileSetInstall.h"
#include "Station.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <vector>

// The facts kept with the favourites beside fav.dat and sys4.dat, which older versions of the
// player read alone: a file per kind of fact, a line per favourite that has it (FactLines.h),
// by the favourite's link as it plays, sorted by link so that a file does not change from one
// save to the next. They are written with fav.dat and sys4.dat as one unit, each only once a
// favourite has such a fact or its file is there already: favourites that never had one make
// no file of it, as before there were any. A file is never written larger than it is read
// back (MaxFavouriteFactBytes), the favourites higher in the list keeping theirs first, and a
// fact outlives no favourite.
enum class FavouriteFact {
    Gain,     // favgains.dat: the loudness learned
    Logo,     // favlogos.dat: the logo's link
    Guide,    // favguides.dat: the guide id and shift
    Request,  // favrequests.dat: the referrer and user agent
    Catchup,  // favcatchup.dat: the channel's archive
};
// In the order they are installed, as before there were guides.
inline constexpr std::array<FavouriteFact, 5> FavouriteFacts = {FavouriteFact::Gain, FavouriteFact::Logo,
                                                                 FavouriteFact::Guide, FavouriteFact::Request,
                                                                 FavouriteFact::Catchup};
inline constexpr qint64 MaxFavouriteFactBytes = 4 * 1024 * 1024;

QString FavouriteFactFileName(FavouriteFact fact);

// The file of one kind of fact as it is written for these favourites.
QByteArray FavouriteFactsText(FavouriteFact fact, const QList<Station> &favourites);
// What such a file's text gives: a station of each link it names, holding that fact alone, in
// the order of their links. Lines that do not read are skipped; a link given twice counts
// where it comes last.
QList<Station> ReadFavouriteFactsText(FavouriteFact fact, const QByteArray &text);

// Gives each favourite the facts kept for its link in the data directory: none of a kind whose
// file is missing or unreadable, those within the first MaxFavouriteFactBytes of a larger one.
void ReadFavouriteFacts(const QString &dataDirectory, QList<Station> &favourites);
// The files to be written with fav.dat and sys4.dat.
std::vector<FileContent> FavouriteFactFiles(const QString &dataDirectory, const QList<Station> &favourites);
