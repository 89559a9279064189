#include "TvChannel.h"

#include "BoundedJson.h"
#include "JsonFields.h"
#include "PlayableLink.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

struct ChannelFacts {
    QString name;
    QStringList alternativeNames;
    QString country;
    QStringList categories;
    bool hidden = false;
};

// The entries of one list file, or why they cannot be read. Each entry is an object.
struct Entries {
    QJsonArray array;
    QString error;
};

Entries readList(const QByteArray &bytes, const char *file)
{
    const JsonRead read = ReadBoundedJson(bytes, MaxTvFileBytes);
    const QString where = QLatin1String(file) + QStringLiteral(": ");
    if (!read.error.isEmpty())
        return {{}, where + read.error};
    if (!read.document.isArray())
        return {{}, where + QStringLiteral("not a list")};
    QJsonArray array = read.document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            return {{}, where + QStringLiteral("entry %1 is not an object").arg(i + 1)};
    }
    return {std::move(array), {}};
}

QString prefixed(const char *file, const QString &error)
{
    return QLatin1String(file) + QStringLiteral(": ") + error;
}

// Each list is read in a function of its own, so that its parsed document is gone before the
// next one is parsed: the documents are many times larger than the files.
QString readBlocklist(const QByteArray &bytes, QSet<QString> &blockedIds)
{
    const Entries blocked = readList(bytes, "blocklist.json");
    if (!blocked.error.isEmpty())
        return blocked.error;
    for (qsizetype i = 0; i < blocked.array.size(); ++i) {
        const QJsonObject object = blocked.array.at(i).toObject();
        JsonFields fields(object, i);
        const QString id = fields.requiredText("channel");
        if (fields.failed())
            return prefixed("blocklist.json", fields.error());
        blockedIds.insert(id);
    }
    return {};
}

QString readChannels(const QByteArray &bytes, const QSet<QString> &blockedIds, QHash<QString, ChannelFacts> &channelsById)
{
    const Entries channelList = readList(bytes, "channels.json");
    if (!channelList.error.isEmpty())
        return channelList.error;
    channelsById.reserve(channelList.array.size());
    for (qsizetype i = 0; i < channelList.array.size(); ++i) {
        const QJsonObject object = channelList.array.at(i).toObject();
        JsonFields fields(object, i);
        const QString id = fields.requiredText("id");
        ChannelFacts facts;
        facts.name = fields.requiredText("name");
        facts.alternativeNames = fields.texts("alt_names");
        facts.country = fields.text("country").toUpper();
        facts.categories = fields.texts("categories");
        const bool nsfw = fields.flag("is_nsfw");
        const bool closed = !fields.text("closed").isEmpty();
        if (fields.failed())
            return prefixed("channels.json", fields.error());
        facts.hidden = nsfw || closed || blockedIds.contains(id);
        channelsById.insert(id, std::move(facts));
    }
    return {};
}

} // namespace

TvChannelsRead ReadTvChannels(const QByteArray &streams, const QByteArray &channels, const QByteArray &blocklist)
{
    QSet<QString> blockedIds;
    if (QString error = readBlocklist(blocklist, blockedIds); !error.isEmpty())
        return {{}, error};
    QHash<QString, ChannelFacts> channelsById;
    if (QString error = readChannels(channels, blockedIds, channelsById); !error.isEmpty())
        return {{}, error};

    const Entries streamList = readList(streams, "streams.json");
    if (!streamList.error.isEmpty())
        return {{}, streamList.error};
    TvChannelsRead result;
    result.channels.reserve(streamList.array.size());
    for (qsizetype i = 0; i < streamList.array.size(); ++i) {
        const QJsonObject object = streamList.array.at(i).toObject();
        JsonFields fields(object, i);
        const QString channelId = fields.text("channel");
        TvChannel channel;
        channel.name = fields.text("title");
        channel.link = fields.requiredText("url").toUtf8();
        channel.referrer = fields.text("referrer").toUtf8();
        channel.userAgent = fields.text("user_agent").toUtf8();
        channel.quality = fields.text("quality");
        channel.label = fields.text("label");
        if (fields.failed())
            return {{}, prefixed("streams.json", fields.error())};
        if (!IsPlayableLink(channel.link))
            continue;
        QStringList names;
        if (!channelId.isEmpty()) {
            // A blocked channel's streams are hidden even when the channel itself is not listed.
            if (blockedIds.contains(channelId))
                continue;
            const auto facts = channelsById.constFind(channelId);
            if (facts != channelsById.cend()) {
                if (facts->hidden)
                    continue;
                channel.name = facts->name;
                channel.country = facts->country;
                channel.categories = facts->categories;
                names = facts->alternativeNames;
            }
        }
        if (channel.name.trimmed().isEmpty())
            continue;
        names.prepend(channel.name);
        channel.searchText = names.join(u'\n').toLower();
        result.channels.append(std::move(channel));
    }
    return result;
}
