#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What some streams need sent with their requests besides the link: a Referer and a
// User-Agent. The favourites files hold only names and links, and older versions of the
// player read them too, so these live in a file of their own beside them, keyed by link.
struct StreamRequest {
    QByteArray referrer;
    QByteArray userAgent;

    bool isEmpty() const { return referrer.isEmpty() && userAgent.isEmpty(); }
    bool operator==(const StreamRequest &) const = default;
};

// By link, as played (not as stored).
using StreamRequests = QHash<QByteArray, StreamRequest>;

inline constexpr char FavouriteRequestsFile[] = "favrequests.dat";
inline constexpr qint64 MaxStreamRequestsBytes = 4 * 1024 * 1024;

// One line per link: the link, the referrer and the user agent, each percent-encoded, with a
// tab between them. Lines that are not three such fields are skipped.
QByteArray SerializeStreamRequests(const StreamRequests &requests);
StreamRequests ParseStreamRequests(const QByteArray &text);
QByteArray StreamRequestLine(const QByteArray &link, const StreamRequest &request);

// The favourites' requests in the data directory; none when the file is missing or unreadable,
// those of its first MaxStreamRequestsBytes when it is larger. They are written with the
// favourites (CatalogueFiles.h).
StreamRequests ReadFavouriteRequests(const QString &dataDirectory);
