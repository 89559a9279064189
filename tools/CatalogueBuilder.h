#pragma once

#include "CatalogueFiles.h"
#include "LineList.h"
#include "Playlist.h"

#include <QList>
#include <QString>

#include <optional>

// The two files of a category: the station names and their encoded links, line by line.
struct CategoryLists {
    LineList names;
    LineList links;
};

CategoryLists EncodeCategory(const QList<PlaylistStation> &stations);

struct CatalogueSource {
    Category category;
    QString playlistPath;
};

struct CatalogueBuild {
    QList<CatalogueSource> sources;
    QString outputDirectory;
    std::optional<QByteArray> version;  // the exact bytes of "quillomain.ver" when given
};

// Reads every playlist first and writes only when all of them are good: the names and
// links files of each source's category, then the version file. Each file is replaced
// atomically; a file that exists in another letter case is the one replaced. The output
// directory is created when missing. Returns the first error as "path:line: message"
// ("path: message" for a whole file), or nothing on success.
std::optional<QString> BuildCatalogue(const CatalogueBuild &build);
