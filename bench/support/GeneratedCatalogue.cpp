/*
 * Builds a reproducible synthetic catalogue: each category gets a seeded list of station names and
 * encoded stream links, one row carrying a fixed target name a set distance from the end, and both
 * lists are written as list files. Names are drawn from words with and without non-ASCII letters.
 * Links are drawn from sample hosts and paths and brought to varied lengths.
 */
#include "GeneratedCatalogue.h"

#include "CatalogueFiles.h"
#include "LinkCodec.h"
#include "ListFile.h"

#include <QDir>

#include <array>
#include <random>

const char *const TargetSearchTexts[2] = {"quillo bench target", "BENCH TARGET STAT"};
const char *const MissingSearchTexts[2] = {"zzqx no such station", "ZZQX NO SUCH"};

namespace {

constexpr const char *TargetName = "Quillo Bench Target Station";

// Words of station names as catalogues hold them; about a third carry letters beyond ASCII.
constexpr std::array Words = {
    "Radio", "FM", "TV", "Jazz", "Classic", "News", "Rock", "Pop", "Hits", "Live", "Channel", "One",
    "City", "Sport", "Kids", "Music", "Talk", "Country", "Dance", "Lounge", "Chill", "Retro", "Gold",
    "Info", "Kultur", "Nacional", "Antenne", "Welle", "Stream", "Camera", "Harbour", "Beach",
    "Zürich", "Kraków", "Łódź", "São Paulo", "Música", "Rádio", "Première", "Böhmen", "Ελληνικά",
    "Радио", "Новости", "Киев", "東京", "ラジオ", "音乐", "Škoda", "Fútbol", "Čeština", "İstanbul",
};

constexpr std::array Hosts = {
    "stream.example-broadcaster.org", "icecast.radio-network.example.net", "live.tv-station.example.com",
    "cdn1.media-provider.example", "webcam.harbour-view.example.org", "edge-03.streaming.example.co.uk",
};

constexpr std::array Paths = {
    "/live/stream.mp3", "/hls/channel/index.m3u8", "/radio/high-quality.aac", "/cam/mjpeg/video.cgi",
    "/listen/main-stream-128k.mp3", "/tv/live/playlist.m3u8?quality=720p",
};

// Adds words until the name plus its number suffix reaches a drawn target of 10 to 40 bytes. A
// later word that would push it past 40 ends the loop, but the first word is always taken. Sizes
// count UTF-8 bytes, so "Łódź" is 7, not 4. The row-number suffix keeps names distinct.
QByteArray stationName(std::mt19937 &random, int number)
{
    std::uniform_int_distribution<int> length(10, 40);
    std::uniform_int_distribution<size_t> word(0, Words.size() - 1);
    const QByteArray suffix = ' ' + QByteArray::number(number);
    const int target = length(random);
    QByteArray name;
    while (name.size() + suffix.size() < target) {
        const QByteArray next = Words[word(random)];
        if (!name.isEmpty() && name.size() + 1 + next.size() + suffix.size() > 40)
            break;
        if (!name.isEmpty())
            name += ' ';
        name += next;
    }
    return name + suffix;
}

// Brings the link to a drawn length of 60 to 120 bytes, by truncating it or by padding it with
// letters chosen by position. A 55-byte link gets 'd' next, since 55 % 26 is 3.
QByteArray streamLink(std::mt19937 &random, int number)
{
    std::uniform_int_distribution<int> length(60, 120);
    std::uniform_int_distribution<size_t> host(0, Hosts.size() - 1);
    std::uniform_int_distribution<size_t> path(0, Paths.size() - 1);
    std::uniform_int_distribution<int> port(8000, 8099);
    const QByteArray streamPath = Paths[path(random)];
    QByteArray link = "http://" + QByteArray(Hosts[host(random)]) + ':' + QByteArray::number(port(random))
                      + streamPath + (streamPath.contains('?') ? "&id=" : "?id=") + QByteArray::number(number);
    const int target = length(random);
    if (link.size() > target)
        link.truncate(target);
    while (link.size() < target)
        link += char('a' + link.size() % 26);
    return link;
}

} // namespace

// The same seed and count always give the same category. When stations is below
// TargetDistanceFromEnd, targetRow is negative and no row gets the target name.
GeneratedCategory GenerateCategory(int stations, unsigned seed)
{
    std::mt19937 random(seed);
    GeneratedCategory category;
    // The target row consumes no name draws, so the rows after it get different names than they
    // would without it.
    const int targetRow = stations - TargetDistanceFromEnd;
    for (int row = 0; row < stations; ++row) {
        category.names.append(row == targetRow ? QByteArray(TargetName) : stationName(random, row));
        category.links.append(EncodeLinkForStorage(streamLink(random, row)));
    }
    return category;
}

bool WriteGeneratedCatalogue(const QString &directory, int stationsPerCategory)
{
    QDir().mkpath(directory);
    for (int category = 0; category < CategoryCount; ++category) {
        // Seeding with category + 1 gives each category its own repeatable contents.
        const GeneratedCategory generated = GenerateCategory(stationsPerCategory, unsigned(category + 1));
        const CategoryFiles &files = CatalogueFileNames[size_t(category)];
        if (!WriteListFile(directory + u'/' + QLatin1String(files.names), generated.names)
            || !WriteListFile(directory + u'/' + QLatin1String(files.links), generated.links)) {
            // Stops at the first failed write; files already written stay in the directory.
            return false;
        }
    }
    return true;
}
