/*
 * Turns the stream requests kept for each link into text and back, and reads them from the
 * favourites' side file. Each line holds the link, the referrer and the user agent, each
 * percent-encoded and split by tabs.
 */
#include "StreamRequests.h"

#include "DataDirectory.h"
#include "SideFileLines.h"

#include <QList>

#include <algorithm>

QByteArray SerializeStreamRequests(const StreamRequests &requests)
{
    // Sorted, so that the file does not change from one save to the next.
    QList<QByteArray> links = requests.keys();
    std::sort(links.begin(), links.end());
    QByteArray text;
    for (const QByteArray &link : links) {
        const StreamRequest &request = requests.value(link);
        // A request with neither field would be skipped on reading anyway, so it is not written.
        if (!request.isEmpty())
            text += StreamRequestLine(link, request);
    }
    return text;
}

QByteArray StreamRequestLine(const QByteArray &link, const StreamRequest &request)
{
    // Percent encoding turns any tab or newline inside a field into %09 or %0A, so only the
    // separators split the line.
    return link.toPercentEncoding() + '\t' + request.referrer.toPercentEncoding() + '\t'
        + request.userAgent.toPercentEncoding() + '\n';
}

StreamRequests ParseStreamRequests(const QByteArray &text)
{
    StreamRequests requests;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // Lines without exactly three fields, or without a link, are passed over, so a blank or
        // damaged line does not stop the others from being read.
        if (fields.size() != 3 || fields[0].isEmpty())
            continue;
        const StreamRequest request{QByteArray::fromPercentEncoding(fields[1]), QByteArray::fromPercentEncoding(fields[2])};
        if (!request.isEmpty())
            requests.insert(QByteArray::fromPercentEncoding(fields[0]), request);
    }
    return requests;
}

StreamRequests ReadFavouriteRequests(const QString &dataDirectory)
{
    // A file that is missing, unreadable or refused by ReadLinesWithin gives an empty set of
    // requests, not an error.
    const std::optional<QByteArray> text = ReadLinesWithin(DataFilePath(dataDirectory, QLatin1String(FavouriteRequestsFile)),
                                                           MaxStreamRequestsBytes, KeptLines::First);
    return text ? ParseStreamRequests(*text) : StreamRequests();
}
