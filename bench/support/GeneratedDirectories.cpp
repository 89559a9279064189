/*
 * Builds made-up directory answers as JSON bytes for the benchmarks: a compact channel list, a
 * compact stream list whose entries name those channels by id, a compact blocklist of some of the
 * channels, and an indented radio answer. Every field is computed from the entry's index alone, so
 * equal counts give the same bytes on each run. Channel ids come from one helper, so the ids in
 * streams and in the blocklist match ids in the channel list.
 */
#include "GeneratedDirectories.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <array>

namespace {

// Both tables are picked by index modulo their size: channel 13 gets country "DE" (13 % 12 = 1)
// and category "general" (13 % 8 = 5 → "movies"? no: index 5 is "movies") as its first category.
const std::array<const char *, 12> Countries = {"FR", "DE", "US", "GB", "IT", "ES", "PL", "BR", "IN", "JP", "TR", "RU"};
const std::array<const char *, 8> Categories = {"news", "general", "music", "sports", "kids", "movies", "religious", "documentary"};

// Index 13 gives "Channel13.de": the number keeps ids distinct even where the country code
// repeats.
QString channelId(int index)
{
    return QStringLiteral("Channel%1.%2").arg(index).arg(QString::fromLatin1(Countries[index % Countries.size()]).toLower());
}

} // namespace

GeneratedTvLists GenerateTvLists(int streamCount, int channelCount)
{
    QJsonArray channels;
    // Values repeat on cycles of the index: "is_nsfw" is true for every 97th channel from 0,
    // "closed" is set for every 53rd, and owners repeat after 500.
    for (int i = 0; i < channelCount; ++i) {
        channels.append(QJsonObject{
            {"id", channelId(i)},
            {"name", QStringLiteral("Channel %1 Television").arg(i)},
            {"alt_names", QJsonArray{QStringLiteral("Ch %1").arg(i), QStringLiteral("TV%1").arg(i)}},
            {"network", QJsonValue::Null},
            {"owners", QJsonArray{QStringLiteral("Owner Group %1").arg(i % 500)}},
            {"country", QLatin1String(Countries[i % Countries.size()])},
            {"subdivision", QJsonValue::Null},
            {"city", QJsonValue::Null},
            {"categories", QJsonArray{QLatin1String(Categories[i % Categories.size()])}},
            {"is_nsfw", i % 97 == 0},
            {"launched", "1998-01-01"},
            {"closed", i % 53 == 0 ? QJsonValue("2021-01-01") : QJsonValue(QJsonValue::Null)},
            {"replaced_by", QJsonValue::Null},
            {"website", QStringLiteral("https://channel%1.tv.invalid/").arg(i)},
        });
    }
    QJsonArray streams;
    for (int i = 0; i < streamCount; ++i) {
        // Multiplying by 7 spreads the streams over the channels instead of the first ones only:
        // stream 3 points at channel 21.
        const int channel = (i * 7) % channelCount;
        streams.append(QJsonObject{
            {"channel", i % 20 == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(channelId(channel))},
            {"feed", QJsonValue::Null},
            {"title", QStringLiteral("Channel %1 Television").arg(channel)},
            {"url", QStringLiteral("https://cdn%1.stream.invalid/live/channel%2/index.m3u8").arg(i % 40).arg(channel)},
            {"referrer", i % 10 == 0 ? QJsonValue(QStringLiteral("https://channel%1.tv.invalid/").arg(channel))
                                     : QJsonValue(QJsonValue::Null)},
            {"user_agent", i % 15 == 0 ? QJsonValue("Mozilla/5.0 (Windows NT 10.0; Win64; x64)") : QJsonValue(QJsonValue::Null)},
            {"quality", "720p"},
            {"label", i % 9 == 0 ? QJsonValue("Geo-blocked") : QJsonValue(QJsonValue::Null)},
        });
    }
    QJsonArray blocklist;
    // One channel in 40 is blocked, ids 1, 41, 81 and on; the division drops the remainder, so
    // fewer than 40 channels give an empty blocklist, and with 40,000 the last one is 39961, still
    // below channelCount.
    for (int i = 0; i < channelCount / 40; ++i)
        blocklist.append(QJsonObject{{"channel", channelId(i * 40 + 1)}, {"reason", "dmca"}, {"ref", QJsonValue::Null}});
    // The order follows the struct's fields: streams, channels, blocklist.
    return {QJsonDocument(streams).toJson(QJsonDocument::Compact), QJsonDocument(channels).toJson(QJsonDocument::Compact),
            QJsonDocument(blocklist).toJson(QJsonDocument::Compact)};
}

QByteArray GenerateRadioAnswer(int stationCount)
{
    QJsonArray stations;
    for (int i = 0; i < stationCount; ++i) {
        stations.append(QJsonObject{
            {"changeuuid", QStringLiteral("0000aaaa-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'))},
            {"stationuuid", QStringLiteral("1111bbbb-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'))},
            {"name", QStringLiteral("Generated Radio %1 FM").arg(i)},
            {"url", QStringLiteral("http://radio%1.stream.invalid/live.m3u").arg(i)},
            {"url_resolved", QStringLiteral("http://radio%1.stream.invalid:8000/live").arg(i)},
            {"homepage", QStringLiteral("https://radio%1.invalid/").arg(i)},
            {"favicon", QStringLiteral("https://radio%1.invalid/favicon.png").arg(i)},
            {"tags", "pop,rock,news,talk"},
            {"country", "Germany"},
            {"countrycode", "DE"},
            {"state", "Berlin"},
            {"language", "german"},
            {"votes", i * 13},
            {"lastchangetime_iso8601", "2026-11-02T10:00:00Z"},
            {"codec", "MP3"},
            {"bitrate", 128},
            {"hls", 0},
            {"lastcheckok", 1},
            {"clickcount", i * 41},
            {"clicktrend", 2},
            {"ssl_error", 0},
            {"geo_lat", 52.52},
            {"geo_long", 13.4},
        });
    }
    // Indented, unlike the compact TV lists.
    return QJsonDocument(stations).toJson(QJsonDocument::Indented);
}
