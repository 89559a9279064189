#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One playable TV stream of the public channel lists, joined to its channel.
struct TvChannel {
    QString name;        // the channel's name, or the stream's own title without a channel
    QString searchText;  // name and alternative names, folded to lower case, for searching
    QString country;     // ISO 3166-1 code, upper case; empty without a channel
    QStringList categories;
    QString quality;
    QString label;       // "Geo-blocked", "Not 24/7", ...
    QByteArray link;
    QByteArray referrer;
    QByteArray userAgent;
    QByteArray logo;     // chosen from logos.json; empty when the channel has none
    QString guideId;     // "channel@feed", or the channel alone; empty without a channel
};

// Each list file is at most this large (today's channels.json is a few MB).
inline constexpr qint64 MaxTvFileBytes = 64 * 1024 * 1024;

struct TvChannelsRead {
    QList<TvChannel> channels;
    QString error;  // empty when all three files were read
};

// The playable streams of streams.json, joined to channels.json by their channel's id. Streams
// of blocked, NSFW or closed channels, and links the player cannot play, are left out. Each
// stream's logo is chosen from logos.json, when it is given.
TvChannelsRead ReadTvChannels(const QByteArray &streams, const QByteArray &channels, const QByteArray &blocklist,
                              const QByteArray &logos = QByteArrayLiteral("[]"));
