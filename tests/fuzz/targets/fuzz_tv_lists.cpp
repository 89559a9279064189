// The TV lists are three files from a server or the cache: any bytes must be read or refused
// with a reason, and no hidden or unplayable channel may come through.
#include "FuzzCheck.h"
#include "PlayableLink.h"
#include "TvChannel.h"
#include "TvSearch.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The input holds streams.json, a 0xFF byte, channels.json, a 0xFF byte, blocklist.json.
    const QList<QByteArray> files = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\xff');
    const auto file = [&files](qsizetype index) { return index < files.size() ? files.at(index) : QByteArray("[]"); };
    const TvChannelsRead read = ReadTvChannels(file(0), file(1), file(2));
    FUZZ_CHECK(read.error.isEmpty() || read.channels.isEmpty());
    for (const TvChannel &channel : read.channels) {
        FUZZ_CHECK(!channel.name.trimmed().isEmpty());
        FUZZ_CHECK(IsPlayableLink(channel.link));
        FUZZ_CHECK(!HoldsControlCharacters(channel.name.toUtf8()));
        FUZZ_CHECK(channel.searchText.contains(channel.name.toLower()));
    }
    const QList<qsizetype> found = SearchTvChannels(read.channels, {QStringLiteral("a"), {}, {}}, 50);
    FUZZ_CHECK(found.size() <= qMin<qsizetype>(50, read.channels.size()));
    return 0;
}
