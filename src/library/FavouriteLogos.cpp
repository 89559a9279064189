/*
 * Turns the favourites' logo links into their side file's text and back, reads that file within
 * its byte bound, and keeps only the logos of links the favourites hold. SerializeFavouriteLogos
 * and the budget in LogosOfFavourites both build each line with FavouriteLogoLine, so the size
 * counted against the bound is the size written.
 */
#include "FavouriteLogos.h"

#include "DataDirectory.h"
#include "FavouriteFacts.h"
#include "SideFileLines.h"

#include <algorithm>

QByteArray SerializeFavouriteLogos(const FavouriteLogos &logos)
{
    // Sorted, so that the file does not change from one save to the next.
    QList<QByteArray> links = logos.keys();
    std::sort(links.begin(), links.end());
    QByteArray text;
    for (const QByteArray &link : links) {
        const QByteArray &logo = logos[link];
        // A link with an empty logo writes no line, as ParseFavouriteLogos would skip it anyway.
        if (!logo.isEmpty())
            text += FavouriteLogoLine(link, logo);
    }
    return text;
}

QByteArray FavouriteLogoLine(const QByteArray &link, const QByteArray &logo)
{
    return link.toPercentEncoding() + '\t' + logo.toPercentEncoding() + '\n';
}

FavouriteLogos ParseFavouriteLogos(const QByteArray &text)
{
    FavouriteLogos logos;
    for (const QByteArray &line : text.split('\n')) {
        // Trimming drops a trailing carriage return or spaces; an empty line splits into one empty
        // field and is skipped. A link given twice keeps the logo of its later line.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty())
            continue;
        logos.insert(QByteArray::fromPercentEncoding(fields[0]), QByteArray::fromPercentEncoding(fields[1]));
    }
    return logos;
}

QString FavouriteLogosPath(const QString &dataDirectory)
{
    return DataFilePath(dataDirectory, QLatin1String(FavouriteLogosFile));
}

FavouriteLogos ReadFavouriteLogos(const QString &dataDirectory)
{
    const std::optional<QByteArray> text =
        ReadLinesWithin(FavouriteLogosPath(dataDirectory), MaxFavouriteLogosBytes, KeptLines::First);
    return text ? ParseFavouriteLogos(*text) : FavouriteLogos();
}

FavouriteLogos LogosOfFavourites(const StationList &favourites, const FavouriteLogos &logos)
{
    return FactsOfFavourites(favourites, logos, MaxFavouriteLogosBytes, FavouriteLogoLine);
}
