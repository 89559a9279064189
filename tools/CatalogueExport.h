#pragma once

#include "CatalogueFiles.h"
#include "Playlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CategoryExport {
    QList<PlaylistStation> stations;  // with decoded links, in catalogue order
    QStringList leftOut;              // one line per station that M3U cannot hold
    std::optional<QString> error;     // a file that cannot be read; nothing else is set then
};

// Reads a category's two files and decodes its links. A name without a link, and a
// station that M3U would not give back unchanged (an empty link, one with a line break or
// one that begins with "#"), is left out and named in leftOut.
CategoryExport ExportCategory(const QString &directory, Category category);
