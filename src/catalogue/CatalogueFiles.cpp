/*
 * Moves the catalogue and favourites lists between StationList objects and their list files in the
 * data directory, each file found by DataFilePath whatever its letter case. Loading fills only
 * empty lists and reads each links file before its names file. Favourites are written as one set,
 * together with any side files, through InstallFilesTogether.
 */
#include "CatalogueFiles.h"

#include "DataDirectory.h"
#include "FileSetInstall.h"
#include "ListFile.h"
#include "StationList.h"

namespace {

constexpr std::array LoadOrder = {RadioCategory, TvCategory, CamsCategory, FavouritesCategory};

bool readCategory(const QString &dataDirectory, Category category, StationList &list)
{
    const CategoryFiles &files = CatalogueFileNames[category];
    std::optional<LineList> links = ReadListFile(DataFilePath(dataDirectory, QLatin1String(files.links)));
    if (!links)
        return false;
    // The links are set before the names file is read, so a names file that cannot be read leaves
    // the list holding links without names.
    list.setLinks(std::move(*links));
    std::optional<LineList> names = ReadListFile(DataFilePath(dataDirectory, QLatin1String(files.names)));
    if (!names)
        return false;
    list.setNames(std::move(*names));
    return true;
}

} // namespace

bool LoadCatalogueFiles(const QString &dataDirectory, const StationLists &lists)
{
    for (const Category category : LoadOrder) {
        StationList &list = *lists[category];
        // A list that already holds stations is skipped and not read again. Only an empty list
        // whose files fail stops the loading.
        if (list.count() == 0 && !readCategory(dataDirectory, category, list))
            return false;
    }
    return true;
}

void ReadFavouriteFiles(const QString &dataDirectory, StationList &favourites)
{
    const CategoryFiles &files = CatalogueFileNames[FavouritesCategory];
    std::optional<LineList> names = ReadListFile(DataFilePath(dataDirectory, QLatin1String(files.names)));
    if (!names)
        return;
    favourites.setNames(std::move(*names));
    // Names come first here, so a missing links file leaves the favourites with names but no
    // links.
    if (std::optional<LineList> links = ReadListFile(DataFilePath(dataDirectory, QLatin1String(files.links))))
        favourites.setLinks(std::move(*links));
}

bool WriteFavouriteFiles(const QString &dataDirectory, const StationList &favourites,
                         const std::vector<FileContent> &sideFiles)
{
    const CategoryFiles &files = CatalogueFileNames[FavouritesCategory];
    // The side files are copied, so the caller's vector stays as it was when the two list files
    // are added.
    std::vector<FileContent> contents = sideFiles;
    contents.push_back({DataFilePath(dataDirectory, QLatin1String(files.links)), favourites.links().serialize()});
    contents.push_back({DataFilePath(dataDirectory, QLatin1String(files.names)), favourites.names().serialize()});
    return InstallFilesTogether(contents) == InstallResult::Installed;
}
