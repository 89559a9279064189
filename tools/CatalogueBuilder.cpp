/*
 * Turns playlists into catalogue files. Each source's playlist is parsed and encoded into a names
 * list and a links list, and the files are written into the output directory only after every
 * playlist has parsed. Writing goes category by category, names before links, and ends with the
 * optional version file. The first failing step returns its message, and nothing after it is
 * written.
 */
#include "CatalogueBuilder.h"

#include "DataDirectory.h"
#include "LinkCodec.h"
#include "ListFile.h"

#include <QDir>

namespace {

const QString VersionFileName = QStringLiteral("quillomain.ver");

QString describe(const QString &path, const InputError &error)
{
    return error.line > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(error.line).arg(error.message)
                          : QStringLiteral("%1: %2").arg(path, error.message);
}

struct EncodedCategory {
    Category category;
    CategoryLists lists;
};

std::optional<QString> writeFile(const QString &directory, const QString &name, const QByteArray &content)
{
    const QString path = DataFilePath(directory, name);
    if (!WriteFileAtomically(path, content))
        return QStringLiteral("%1: cannot be written").arg(path);
    return std::nullopt;
}

} // namespace

CategoryLists EncodeCategory(const QList<PlaylistStation> &stations)
{
    CategoryLists lists;
    for (const PlaylistStation &station : stations) {
        lists.names.append(station.name);
        lists.links.append(EncodeLinkForStorage(station.link));
    }
    return lists;
}

std::optional<QString> BuildCatalogue(const CatalogueBuild &build)
{
    QList<EncodedCategory> encoded;
    for (const CatalogueSource &source : build.sources) {
        const ParsedPlaylist playlist = ParsePlaylistFile(source.playlistPath);
        if (playlist.error)
            return describe(source.playlistPath, *playlist.error);
        // Only the encoded lists are kept at this point; nothing has been written yet, so a bad
        // playlist later in the sources leaves the directory untouched.
        encoded.append({source.category, EncodeCategory(playlist.stations)});
    }

    if (!QDir().mkpath(build.outputDirectory))
        return QStringLiteral("%1: the directory cannot be created").arg(build.outputDirectory);
    for (const EncodedCategory &category : encoded) {
        const CategoryFiles &files = CatalogueFileNames[category.category];
        if (auto error = writeFile(build.outputDirectory, QLatin1String(files.names), category.lists.names.serialize()))
            return error;
        if (auto error = writeFile(build.outputDirectory, QLatin1String(files.links), category.lists.links.serialize()))
            return error;
    }
    if (build.version)
        return writeFile(build.outputDirectory, VersionFileName, *build.version);
    return std::nullopt;
}
