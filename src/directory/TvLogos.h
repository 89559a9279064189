#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <string>
#include <unordered_map>

// One row of logos.json: a logo of a channel, or of one of its feeds.
struct TvLogoCandidate {
    QByteArray feed;    // empty: the channel's logo for every feed
    bool inUse = false;
    int width = 0;      // 0 when the list does not say
    int height = 0;
    QByteArray format;  // as listed ("PNG", "SVG", ...), empty when null
    QByteArray link;
};

// The logo a stream of the channel shows, from those of the stream's own feed and of the whole
// channel (another feed's only when there are none): the one the lists mark in use, then the
// stream's own feed's, then one in a format the player reads, then the one closest to square.
// Rows whose link is no http(s) link or leads to a web page are passed over; empty when none is
// left.
QByteArray ChooseTvLogo(const QList<TvLogoCandidate> &candidates, const QByteArray &feed);

// The rows of logos.json by channel id.
using TvLogosByChannel = std::unordered_map<std::string, QList<TvLogoCandidate>>;

struct TvLogosRead {
    TvLogosByChannel logos;
    QString error;  // empty when the file was read
};

// Reads logos.json. A row without a channel or a link is passed over; a file that is not a
// list of rows of the documented types is refused whole, as the other lists are.
TvLogosRead ReadTvLogos(QByteArrayView bytes, qint64 maxBytes);
