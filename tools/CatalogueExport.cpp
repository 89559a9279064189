/*
 * Reads back one category of a catalogue as stations for an M3U playlist. The names and links
 * files are read, the i-th name is paired with the decoded i-th link, and stations that M3U cannot
 * hold are listed in leftOut rather than returned.
 */
#include "CatalogueExport.h"

#include "DataDirectory.h"
#include "LinkCodec.h"
#include "ListFile.h"
#include "M3uPlaylist.h"

CategoryExport ExportCategory(const QString &directory, Category category)
{
    const CategoryFiles &files = CatalogueFileNames[category];
    const QString namesPath = DataFilePath(directory, QLatin1String(files.names));
    const QString linksPath = DataFilePath(directory, QLatin1String(files.links));
    const std::optional<LineList> names = ReadListFile(namesPath);
    const std::optional<LineList> links = ReadListFile(linksPath);
    if (!names || !links)
        return CategoryExport{{}, {}, (names ? linksPath : namesPath) + QStringLiteral(": cannot be read")};

    CategoryExport result;
    // The loop follows the names, so links beyond the last name are ignored without a message;
    // line numbers count from 1 in the names file.
    for (qsizetype i = 0; i < names->size(); ++i) {
        const QString where = QStringLiteral("%1 line %2").arg(namesPath).arg(i + 1);
        if (i >= links->size()) {
            result.leftOut.append(where + QStringLiteral(": left out, the station has no link"));
            continue;
        }
        const PlaylistStation station{names->at(i), DecodeStoredLink(links->view(i))};
        if (!FitsM3u(station)) {
            result.leftOut.append(where + QStringLiteral(": left out, M3U cannot hold its link as it is"));
            continue;
        }
        result.stations.append(station);
    }
    return result;
}
