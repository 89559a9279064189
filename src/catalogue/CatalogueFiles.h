#pragma once

#include "FileSetInstall.h"

#include <QString>

#include <array>
#include <vector>

class StationList;

// The four categories, numbered as the playlist pages and the settings file number them, and
// after them the list of a playlist opened in this run, which has no files and is never saved.
enum Category { TvCategory = 0, RadioCategory = 1, CamsCategory = 2, FavouritesCategory = 3, OpenedCategory = 4 };
constexpr int CategoryCount = 4;
// Every list a station can be picked from: the four categories and the opened list.
constexpr int ListCount = 5;

struct CategoryFiles {
    const char *names;
    const char *links;
};

// The names and links files of each category, indexed by Category.
constexpr std::array<CategoryFiles, CategoryCount> CatalogueFileNames = {{
    {"tv.dat", "sys1.dat"},
    {"radio.dat", "sys2.dat"},
    {"cams.dat", "sys3.dat"},
    {"fav.dat", "sys4.dat"},
}};

using StationLists = std::array<StationList *, CategoryCount>;

// Loads the eight catalogue files into lists that are still empty, radio first, then TV,
// cameras and favourites, each links file before its names file. Stops at the first file
// that cannot be read and keeps what was loaded before it. True when every file was read.
bool LoadCatalogueFiles(const QString &dataDirectory, const StationLists &lists);

// Reads the favourites names and then their links; stops silently at a file that cannot
// be read, keeping what was read before it.
void ReadFavouriteFiles(const QString &dataDirectory, StationList &favourites);

// Writes the favourites names and links, and the files of the facts kept beside them, as one:
// every file is staged before any is installed, so a name never ends up beside another
// favourite's link, nor a favourite without its referrer and user agent. False when they
// could not be written; the old files are then as they were.
bool WriteFavouriteFiles(const QString &dataDirectory, const StationList &favourites,
                         const std::vector<FileContent> &sideFiles = {});
