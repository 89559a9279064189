#include "RadioStation.h"

#include "BoundedJson.h"
#include "JsonFields.h"
#include "PlayableLink.h"

#include <QJsonArray>
#include <QJsonObject>

RadioStationsRead ReadRadioStations(const QByteArray &answer)
{
    const JsonRead read = ReadBoundedJson(answer, MaxRadioAnswerBytes);
    if (!read.error.isEmpty())
        return {{}, read.error};
    if (!read.document.isArray())
        return {{}, QStringLiteral("the answer is not a list of stations")};
    const QJsonArray entries = read.document.array();
    RadioStationsRead result;
    result.stations.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue entry = entries.at(i);
        if (!entry.isObject())
            return {{}, QStringLiteral("entry %1 is not a station").arg(i + 1)};
        const QJsonObject object = entry.toObject();
        JsonFields fields(object, i);
        RadioStation station;
        station.uuid = fields.requiredText("stationuuid").toUtf8();
        station.name = fields.requiredText("name").trimmed();
        const QByteArray url = fields.requiredText("url").toUtf8();
        const QByteArray resolved = fields.text("url_resolved").toUtf8();
        station.countryCode = fields.text("countrycode");
        station.codec = fields.text("codec");
        station.bitrate = int(qBound(qint64(0), fields.number("bitrate"), qint64(1) << 20));
        station.tags = fields.text("tags");
        station.votes = fields.number("votes");
        if (fields.failed())
            return {{}, fields.error()};
        station.link = IsPlayableLink(resolved) ? resolved : url;
        if (station.uuid.isEmpty() || station.name.isEmpty() || !IsPlayableLink(station.link))
            continue;
        result.stations.append(std::move(station));
    }
    return result;
}
