/*
 * Builds MediaTrack lists from libmpv's track-list JSON, with one pass over the array per kind and
 * sound tracks before subtitles.
 */
#include "MediaTrack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qsizetype MaxNameLength = 80;

QString shortened(const QString &text)
{
    // Example: a 100-character name becomes its first 79 characters plus an ellipsis, 80 in all.
    return text.size() > MaxNameLength ? text.left(MaxNameLength - 1) + QChar(0x2026) : text;
}

QList<MediaTrack> tracksOfKind(const QJsonArray &list, const QString &type, MediaTrack::Kind kind)
{
    QList<MediaTrack> tracks;
    for (const QJsonValue &entry : list) {
        const QJsonObject track = entry.toObject();
        const int id = track.value(QLatin1String("id")).toInt();
        // Other types, and entries without a positive id (a missing id reads as 0), are skipped.
        if (track.value(QLatin1String("type")).toString() != type || id <= 0)
            continue;
        tracks.append({kind, id, shortened(track.value(QLatin1String("lang")).toString()),
                       shortened(track.value(QLatin1String("title")).toString()),
                       track.value(QLatin1String("selected")).toBool()});
    }
    return tracks;
}

} // namespace

QList<MediaTrack> ReadMediaTracks(const QByteArray &json)
{
    // Invalid JSON, or JSON that is not an array, gives an empty array and so no tracks.
    const QJsonArray list = QJsonDocument::fromJson(json).array();
    return tracksOfKind(list, QStringLiteral("audio"), MediaTrack::Kind::Audio)
        + tracksOfKind(list, QStringLiteral("sub"), MediaTrack::Kind::Subtitle);
}
