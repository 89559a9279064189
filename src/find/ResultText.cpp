/*
 * Joins the parts that tell results apart with a spaced middle dot, leaving out the empty ones.
 * For example, a station "Jazz" in "DE" with codec "MP3" at 128, no tags and 5 votes gives "Jazz
 * ·  DE  ·  MP3 128 kbit/s  ·  5 votes". The vote count is always shown.
 */
#include "ResultText.h"

#include "RadioStation.h"
#include "TvChannel.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QString Separator = QStringLiteral("  ·  ");

} // namespace

QString RadioResultText(const RadioStation &station)
{
    QStringList parts = {station.name};
    if (!station.countryCode.isEmpty())
        parts.append(station.countryCode);
    QString sound = station.codec;
    if (station.bitrate > 0)
        sound += QCoreApplication::translate("ResultText", " %1 kbit/s").arg(station.bitrate);
    // Trimming makes a bitrate with no codec read "128 kbit/s" without its leading space, and
    // drops a blank codec with no bitrate.
    if (!sound.trimmed().isEmpty())
        parts.append(sound.trimmed());
    if (!station.tags.isEmpty())
        parts.append(station.tags);
    parts.append(QCoreApplication::translate("ResultText", "%1 votes").arg(station.votes));
    return parts.join(Separator);
}

QString TvResultText(const TvChannel &channel)
{
    QStringList parts = {channel.name};
    if (!channel.country.isEmpty())
        parts.append(channel.country);
    if (!channel.categories.isEmpty())
        parts.append(channel.categories.join(QStringLiteral(", ")));
    // Quality comes before label, and each is added only when it is set.
    for (const QString &extra : {channel.quality, channel.label}) {
        if (!extra.isEmpty())
            parts.append(extra);
    }
    return parts.join(Separator);
}
