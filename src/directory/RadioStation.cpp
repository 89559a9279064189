/*
 * Reads a search answer through ReadJsonList, which runs the lambda once for each entry after
 * filling fields. The lambda builds a station and adds it only when every field read and the uuid,
 * name and link are usable. An error from ReadJsonList discards every station gathered so far.
 */
#include "RadioStation.h"

#include "JsonList.h"
#include "PlayableLink.h"
#include "StationName.h"

#include <QCoreApplication>

RadioStationsRead ReadRadioStations(const QByteArray &answer)
{
    JsonFields fields({"stationuuid", "name", "url", "url_resolved", "countrycode", "codec", "bitrate", "tags", "votes", "favicon"});
    RadioStationsRead result;
    const QString error = ReadJsonList(answer, MaxRadioAnswerBytes, fields, {QT_TRANSLATE_NOOP("JsonList", "the answer is not a list of stations"),
                                                                                     QT_TRANSLATE_NOOP("JsonList", "entry %1 is not a station")},
                                       [&fields, &result] {
        RadioStation station;
        station.uuid = fields.requiredText("stationuuid").toUtf8();
        station.name = fields.requiredText("name").trimmed();
        const QByteArray url = fields.requiredText("url").toUtf8();
        const QByteArray resolved = fields.text("url_resolved").toUtf8();
        station.countryCode = fields.text("countrycode");
        station.codec = fields.text("codec");
        // Clamped to 0 through 2^20: a negative bitrate such as -5 becomes 0, the value for
        // unknown.
        station.bitrate = int(qBound(qint64(0), fields.number("bitrate"), qint64(1) << 20));
        station.tags = fields.text("tags");
        station.votes = fields.number("votes");
        station.favicon = fields.text("favicon").toUtf8();
        // A field of the wrong type leaves out only this entry, before any of its values are used.
        if (fields.failed())
            return;
        // url_resolved wins when it is playable; when it is empty or of another scheme, url is
        // used and is checked next.
        station.link = IsPlayableLink(resolved) ? resolved : url;
        if (station.uuid.isEmpty() || station.name.isEmpty() || !IsPlayableLink(station.link))
            return;
        // The link is passed along with the name so the cleaning can take it into account.
        station.name = QString::fromUtf8(CleanStationName(station.name.toUtf8(), station.link));
        result.stations.append(std::move(station));
    });
    // Stations read before the error are not returned.
    if (!error.isEmpty())
        return {{}, error};
    return result;
}
