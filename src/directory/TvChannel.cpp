/*
 * Joins the TV lists in order: blocked channel ids into a set, channels into a map by id, logos,
 * and then every stream, which becomes a TvChannel when its link is playable and its channel is
 * not hidden. Map and set keys are string_views into the input byte arrays or into ChannelIds'
 * strings. They stay valid only while those locals of ReadTvChannels live. An error in any file
 * returns no channels and names the file.
 */
#include "TvChannel.h"

#include "JsonList.h"
#include "PlayableLink.h"
#include "StationName.h"
#include "TvLogos.h"

#include <QCoreApplication>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// A channel as the lists give it, left undecoded: of the tens of thousands of channels only
// those with a stream are shown.
struct ChannelFacts {
    // Each token views the bytes of channels.json and is decoded only when a stream reaches its
    // channel.
    JsonToken name;
    JsonToken alternativeNames;
    JsonToken country;
    JsonToken categories;
    bool hidden = false;
};

// Channel ids as keys, pointing into the bytes of the lists; an id written with escapes is
// decoded into `decoded`, which keeps it for as long as the keys are used.
class ChannelIds
{
public:
    // An unescaped id is viewed in place. An escaped one is decoded and kept in the deque, whose
    // elements do not move when more are appended, so earlier keys stay valid.
    std::string_view key(const JsonToken &text)
    {
        if (!text.escaped)
            return {text.raw.data(), size_t(text.raw.size())};
        return m_decoded.emplace_back(JsonTextBytes(text).toStdString());
    }

private:
    std::deque<std::string> m_decoded;
};

constexpr JsonListWords ListWords = {QT_TRANSLATE_NOOP("JsonList", "not a list"), QT_TRANSLATE_NOOP("JsonList", "entry %1 is not an object")};

// An empty error stays empty, so callers can still test it; otherwise it reads, for example,
// "blocklist.json: not a list".
QString prefixed(const char *file, const QString &error)
{
    return error.isEmpty() ? error : QLatin1String(file) + QStringLiteral(": ") + error;
}

QString readBlocklist(QByteArrayView bytes, ChannelIds &ids, std::unordered_set<std::string_view> &blocked)
{
    JsonFields fields({"channel"});
    return prefixed("blocklist.json", ReadJsonList(bytes, MaxTvFileBytes, fields, ListWords, [&] {
        const JsonToken id = fields.checkedRequiredText("channel");
        // An entry that fails to read adds no key, and its id is not blocked.
        if (!fields.failed())
            blocked.insert(ids.key(id));
    }));
}

QString readChannels(QByteArrayView bytes, ChannelIds &ids, const std::unordered_set<std::string_view> &blocked,
                     std::unordered_map<std::string_view, ChannelFacts> &channels)
{
    JsonFields fields({"id", "name", "alt_names", "country", "categories", "is_nsfw", "closed"});
    return prefixed("channels.json", ReadJsonList(bytes, MaxTvFileBytes, fields, ListWords, [&] {
        const JsonToken id = fields.checkedRequiredText("id");
        ChannelFacts facts;
        facts.name = fields.checkedRequiredText("name");
        facts.alternativeNames = fields.checkedTexts("alt_names");
        facts.country = fields.checkedText("country");
        facts.categories = fields.checkedTexts("categories");
        const bool nsfw = fields.flag("is_nsfw");
        // A missing or empty "closed" means open; any other text counts as closed.
        const bool closed = !fields.checkedText("closed").raw.isEmpty();
        if (fields.failed())
            return;
        const std::string_view key = ids.key(id);
        // Hidden channels stay in the map instead of being left out. Otherwise their streams would
        // find no channel and be shown under their own titles.
        facts.hidden = nsfw || closed || blocked.contains(key);
        // When an id appears twice, the later entry replaces the earlier one.
        channels.insert_or_assign(key, facts);
    }));
}

} // namespace

TvChannelsRead ReadTvChannels(const QByteArray &streams, const QByteArray &channels, const QByteArray &blocklist,
                              const QByteArray &logos)
{
    ChannelIds ids;
    std::unordered_set<std::string_view> blocked;
    // The blocklist is read first because readChannels marks blocked channels as hidden while it
    // reads them.
    if (QString error = readBlocklist(blocklist, ids, blocked); !error.isEmpty())
        return {{}, error};
    std::unordered_map<std::string_view, ChannelFacts> channelsById;
    // A channel takes some hundreds of bytes in the list: enough room for all is made at once.
    channelsById.reserve(size_t(channels.size() / 256));
    if (QString error = readChannels(channels, ids, blocked, channelsById); !error.isEmpty())
        return {{}, error};

    const TvLogosRead logosRead = ReadTvLogos(logos, MaxTvFileBytes);
    if (!logosRead.error.isEmpty())
        return {{}, prefixed("logos.json", logosRead.error)};

    TvChannelsRead result;
    JsonFields fields({"channel", "feed", "title", "url", "referrer", "user_agent", "quality", "label"});
    const QString error = prefixed("streams.json", ReadJsonList(streams, MaxTvFileBytes, fields, ListWords, [&] {
        // Channel and feed may be missing: a stream without them stands alone under its title.
        const JsonToken channelId = fields.checkedText("channel");
        const JsonToken feed = fields.checkedText("feed");
        TvChannel channel;
        channel.name = fields.text("title");
        channel.link = fields.requiredText("url").toUtf8();
        channel.referrer = fields.text("referrer").toUtf8();
        channel.userAgent = fields.text("user_agent").toUtf8();
        channel.quality = fields.text("quality");
        channel.label = fields.text("label");
        // What the guides' grabbers call the channel: its feed after an "@".
        const QString guideChannel = JsonTextValue(channelId);
        const QString guideFeed = JsonTextValue(feed);
        // Channel "x" with feed "y" gives "x@y"; without a feed it gives "x", and without a
        // channel it gives an empty id.
        channel.guideId = guideChannel.isEmpty() || guideFeed.isEmpty() ? guideChannel : guideChannel + u'@' + guideFeed;
        // failed() covers every field of this entry, so one badly typed field leaves out the whole
        // stream.
        if (fields.failed() || !IsPlayableLink(channel.link))
            return;
        QStringList names;
        if (!channelId.raw.isEmpty()) {
            const std::string_view key = ids.key(channelId);
            // A blocked channel's streams are hidden even when the channel itself is not listed.
            if (blocked.contains(key))
                return;
            // A channel id missing from channels.json keeps the stream's own title and leaves the
            // country and categories empty.
            const auto facts = channelsById.find(key);
            if (facts != channelsById.end()) {
                if (facts->second.hidden)
                    return;
                channel.name = JsonTextValue(facts->second.name);
                channel.country = JsonTextValue(facts->second.country).toUpper();
                channel.categories = JsonTextsValue(facts->second.categories);
                names = JsonTextsValue(facts->second.alternativeNames);
            }
            // The logos map is keyed by std::string, so the view is copied for the lookup.
            const auto channelLogos = logosRead.logos.find(std::string(key));
            if (channelLogos != logosRead.logos.end())
                channel.logo = ChooseTvLogo(channelLogos->second, JsonTextBytes(feed));
        }
        // A stream with no usable name from its channel or its title is left out.
        if (channel.name.trimmed().isEmpty())
            return;
        channel.name = QString::fromUtf8(CleanStationName(channel.name.toUtf8(), channel.link));
        // The cleaned name comes first in the search text, followed by the alternative names, one
        // per line.
        names.prepend(channel.name);
        channel.searchText = names.join(u'\n').toLower();
        result.channels.append(std::move(channel));
    }));
    if (!error.isEmpty())
        return {{}, error};
    return result;
}
