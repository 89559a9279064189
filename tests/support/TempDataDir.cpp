/*
 * Wraps a temporary folder as the player's data directory and writes catalogues into it.
 * writeRadioCatalogue goes through writeCatalogue, which calls writeCategory for every category.
 * writeCategory renders the rows into the names and links files given by CatalogueFileNames,
 * through write.
 */
#include "TempDataDir.h"

#include "LinkCodec.h"

#include <QFile>
#include <QTest>

TempDataDir::TempDataDir()
{
    // A test cannot go on without its directory, so failure ends the process.
    if (!m_dir.isValid())
        qFatal("cannot create a temporary data directory");
}

void TempDataDir::write(const QString &name, const QByteArray &content) const
{
    QFile file(filePath(name));
    // A short write counts as a failure, as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

QByteArray TempDataDir::read(const QString &name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempDataDir::exists(const QString &name) const
{
    return QFile::exists(filePath(name));
}

void TempDataDir::writeCategory(Category category, const StationRows &stations, Links links) const
{
    QByteArray names;
    QByteArray storedLinks;
    for (const auto &[name, link] : stations) {
        names += name + "\r\n";
        // Both files get one CRLF-ended line per row in the same order, so line i of each belongs
        // to the same station.
        storedLinks += (links == Links::Encoded ? EncodeLinkForStorage(link) : link) + "\r\n";
    }
    const CategoryFiles &files = CatalogueFileNames[category];
    write(files.names, names);
    write(files.links, storedLinks);
}

void TempDataDir::writeCatalogue(const std::function<StationRows(Category)> &stationsOf, Links links) const
{
    for (int category = 0; category < CategoryCount; ++category)
        writeCategory(Category(category), stationsOf(Category(category)), links);
}

void TempDataDir::writeRadioCatalogue(const StationRows &stations) const
{
    // Every other category, favourites included, gets an empty row list, so its files exist but
    // are empty.
    writeCatalogue([&](Category category) { return category == RadioCategory ? stations : StationRows(); },
                   Links::Encoded);
}

QByteArray TempDataDir::stemOf(Category category)
{
    // chopped(4) drops the last four characters, the dot and a three-letter extension, as "tv.dat"
    // becomes "tv".
    return QByteArray(CatalogueFileNames[category].names).chopped(4);
}
