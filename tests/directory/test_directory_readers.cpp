/*
 * Checks the readers of the radio and TV directories' answers. It also checks the TV search, the
 * radio request paths and the directory setting parser. ReadRadioStations and ReadTvChannels turn
 * raw JSON bytes into stations or channels. On any refusal they must return an error naming the
 * reason and an empty list. Many refusal rows build one station object and break a single byte or
 * field. SearchTvChannels then works on the rows of a list already read. Data slots feed their
 * rows to the matching fetch slots.
 */
#include "DirectoryFixtures.h"
#include "DirectorySetting.h"
#include "JsonFields.h"
#include "RadioQuery.h"
#include "RadioStation.h"
#include "TvChannel.h"
#include "TvSearch.h"

#include <QTest>

// Links inside raw strings are written with JSON's \/ for a slash: moc takes the // of a
// link there for the start of a comment and then misses the test class.

namespace {

// Maps row indexes to channel names in the given order, so search results can be compared as name
// lists; at() requires every row to be in range.
QStringList namesOf(const QList<TvChannel> &channels, const QList<qsizetype> &rows)
{
    QStringList names;
    for (const qsizetype row : rows)
        names.append(channels.at(row).name);
    return names;
}

// Gives every index from 0 to size minus 1, letting namesOf list a whole read in its reading
// order.
QList<qsizetype> allRows(const QList<TvChannel> &channels)
{
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < channels.size(); ++row)
        rows.append(row);
    return rows;
}

// Builds a valid empty array nested depth levels deep, e.g. nested(3) gives [[[]]].
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// The readers of the directories' answers: what the window shows comes from these, and what
// they refuse must be refused whole with a reason, never half read.
class TestDirectoryReaders : public QObject
{
    Q_OBJECT

private slots:
    void radioAnswerGivesThePlayableStations()
    {
        // Each link in the fixture carries port 8000, which is passed along with the file name.
        const RadioStationsRead read = ReadRadioStations(DirectoryFixture("radio-stations.json", "8000"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // The station with a file:// link is not offered.
        QCOMPARE(read.stations.size(), 11);
        // The first station has every field checked: the uuid and link stay bytes, and the tags
        // stay one comma-separated text.
        const RadioStation &first = read.stations.at(0);
        QCOMPARE(first.uuid, QByteArray("96c1a2f0-1a2b-4c3d-8e9f-000000000001"));
        QCOMPARE(first.name, QStringLiteral("Loopback Jazz FM"));
        QCOMPARE(first.link, QByteArray("http://127.0.0.1:8000/stream/jazz"));
        QCOMPARE(first.countryCode, QStringLiteral("DE"));
        QCOMPARE(first.codec, QStringLiteral("MP3"));
        QCOMPARE(first.bitrate, 128);
        QCOMPARE(first.tags, QStringLiteral("jazz,smooth jazz"));
        QCOMPARE(first.votes, qint64(412));
        // The resolved link is played rather than the playlist that was entered...
        QCOMPARE(read.stations.at(1).link, QByteArray("http://127.0.0.1:8000/stream/dunaj"));
        // ...and the entered one where nothing was resolved.
        QCOMPARE(read.stations.at(2).link, QByteArray("http://127.0.0.1:8000/stream/aria"));
        // Non-ASCII names come through as Unicode text.
        QCOMPARE(read.stations.at(5).name, QStringLiteral("Radio Żółw"));
        for (const RadioStation &station : read.stations)
            QVERIFY(station.name != QStringLiteral("Local File Station"));
    }

    void malformedRadioAnswerIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        // The station object is left open, so each row can append a field and close it itself.
        const QByteArray station = R"({"stationuuid":"u1","name":"A","url":"http:\/\/127.0.0.1/a")";
        QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>") << "not valid JSON";
        QTest::newRow("cut short") << QByteArray(R"([{"stationuuid":"u1","name":"A")") << "not valid JSON";
        QTest::newRow("an object, not a list") << QByteArray(R"({"error":"rate limited"})") << "not a list of stations";
        // Entries are counted from 1 in the reasons.
        QTest::newRow("entry not an object") << QByteArray(R"([42])") << "entry 1 is not a station";
        QTest::newRow("name a number") << QByteArray(R"([{"stationuuid":"u1","name":7,"url":"http:\/\/a/"}])")
                                       << "entry 1: \"name\" is not a text";
        QTest::newRow("uuid missing") << QByteArray(R"([{"name":"A","url":"http:\/\/a/"}])")
                                      << "entry 1: \"stationuuid\" is missing";
        // A null url is reported as missing, not as a wrong type.
        QTest::newRow("url null") << QByteArray(R"([{"stationuuid":"u1","name":"A","url":null}])")
                                  << "entry 1: \"url\" is missing";
        QTest::newRow("bitrate a text") << QByteArray("[" + station + R"(,"bitrate":"128"}])")
                                        << "entry 1: \"bitrate\" is not a number";
        // 1e300 is valid JSON, but it does not fit the votes count.
        QTest::newRow("votes huge") << QByteArray("[" + station + R"(,"votes":1e300}])")
                                    << "entry 1: \"votes\" is out of range";
        // The reason names the entry at fault, here the second, after a good first one.
        QTest::newRow("second entry wrong") << QByteArray("[" + station + R"(},{"stationuuid":[],"name":"B","url":"x"}])")
                                            << "entry 2: \"stationuuid\" is not a text";
        // Bytes that are not UTF-8 fail as invalid JSON, not as a field error.
        QTest::newRow("invalid UTF-8") << QByteArray("[" + station + ",\"tags\":\"\xff\xfe\"}]") << "not valid JSON";
        // One character over MaxFieldChars is enough to refuse the text.
        QTest::newRow("huge string") << QByteArray("[" + station + ",\"tags\":\"" + QByteArray(MaxFieldChars + 1, 'x') + "\"}]")
                                     << "entry 1: \"tags\" is too long";
        // The reasons quote the limit as text, so these rows also fix its wording.
        QTest::newRow("nested too deep") << nested(MaxJsonNesting + 1) << "nested deeper than 64 levels";
        QTest::newRow("nested too deep in a station")
            << QByteArray("[" + station + ",\"extra\":" + nested(MaxJsonNesting) + "}]") << "nested deeper than 64 levels";
        // The spaces alone fill the bound, and the brackets push the answer two bytes past it.
        QTest::newRow("over 8 MiB") << QByteArray("[" + QByteArray(MaxRadioAnswerBytes, ' ') + "]")
                                    << "larger than 8388608 bytes";
        // Everything from here on is strict JSON grammar; each case breaks one rule that a lenient
        // parser might let through.
        QTest::newRow("more after the list") << QByteArray("[" + station + "}] []") << "not valid JSON";
        QTest::newRow("trailing comma") << QByteArray("[" + station + ",}]") << "not valid JSON";
        QTest::newRow("missing comma") << QByteArray("[" + station + "} {}]") << "not valid JSON";
        QTest::newRow("number with a leading zero") << QByteArray("[" + station + R"(,"bitrate":0128}])") << "not valid JSON";
        QTest::newRow("number without digits") << QByteArray("[" + station + R"(,"votes":-}])") << "not valid JSON";
        QTest::newRow("bare word") << QByteArray("[" + station + R"(,"votes":nul}])") << "not valid JSON";
        QTest::newRow("control character in a text") << QByteArray("[" + station + ",\"tags\":\"a\tb\"}]") << "not valid JSON";
        QTest::newRow("unknown escape") << QByteArray("[" + station + R"(,"tags":"\x41"}])") << "not valid JSON";
        QTest::newRow("short \\u escape") << QByteArray("[" + station + R"(,"tags":"\u12"}])") << "not valid JSON";
        // Overlong and surrogate encodings are refused as invalid UTF-8, like any other bad byte.
        QTest::newRow("overlong UTF-8") << QByteArray("[" + station + ",\"tags\":\"\xc0\xaf\"}]") << "not valid JSON";
        QTest::newRow("UTF-8 of a surrogate") << QByteArray("[" + station + ",\"tags\":\"\xed\xa0\x80\"}]") << "not valid JSON";
        QTest::newRow("UTF-8 cut at the end of a text") << QByteArray("[" + station + ",\"tags\":\"\xe2\x82\"}]")
                                                       << "not valid JSON";
        // The whole answer is checked before any entry is judged, as a parsed document would be.
        QTest::newRow("wrong entry, then broken bytes") << QByteArray("[42, {]") << "not valid JSON";
        // A field error in the first entry is outranked by a nesting error later on, so the depth
        // is judged across the whole answer first.
        QTest::newRow("wrong field, then too deep") << QByteArray(R"([{"name":1},)" + nested(MaxJsonNesting) + "]")
                                                    << "nested deeper than 64 levels";
    }

    void malformedRadioAnswerIsRefusedWithItsReason()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        const RadioStationsRead read = ReadRadioStations(answer);
        // The check uses contains, so a reason may carry more context around it; the list must be
        // empty whatever the fault.
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        QVERIFY(read.stations.isEmpty());
    }

    void textsAreDecoded()
    {
        // Escapes appear everywhere, even in a key, which still matches name. The surrogate pair
        // becomes one character, 1.5e2 reads as 150, and -0 reads as 0. The unknown nested extra
        // field is ignored.
        const RadioStationsRead read = ReadRadioStations(
            R"([{"stationuuid":"u1","\u006eame":"Caf\u00e9 \u0022Noir\u0022","url":"http:\/\/127.0.0.1/a","countrycode":"\u0046R",)"
            R"("tags":"a\\b\/c\n\ud83c\udfb5 ż","codec":"","bitrate":1.5e2,"votes":-0,"extra":[{"x":[true,false,null]}]}])");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.stations.size(), 1);
        const RadioStation &station = read.stations.at(0);
        QCOMPARE(station.name, QStringLiteral("Caf\u00e9 \u0022Noir\u0022"));
        QCOMPARE(station.countryCode, QStringLiteral("FR"));
        QCOMPARE(station.tags, QStringLiteral("a\\b/c\n\U0001F3B5 \u017C"));
        QCOMPARE(station.bitrate, 150);
        QCOMPARE(station.votes, qint64(0));
    }

    // JSON may escape any control character into a name; a kept favourite of such a name
    // would split the favourites file, so a name reaches nobody with one.
    void namesAreOneLine_data()
    {
        // The raw escapes are spliced into the JSON so the reader decodes them itself.
        QTest::addColumn<QByteArray>("escapedName");
        QTest::addColumn<QString>("name");

        QTest::newRow("line feed") << QByteArray(R"(Evil\nInjected Name)") << QStringLiteral("Evil Injected Name");
        // Each control character becomes one space, so CR LF leaves two.
        QTest::newRow("carriage return") << QByteArray(R"(Evil\r\nName)") << QStringLiteral("Evil  Name");
        QTest::newRow("zero") << QByteArray(R"(Evil\u0000Name)") << QStringLiteral("Evil Name");
        QTest::newRow("line separator") << QByteArray(R"(Evil\u2028Name)") << QStringLiteral("Evil Name");
        QTest::newRow("next line") << QByteArray(R"(Evil\u0085Name)") << QStringLiteral("Evil Name");
        // A name of controls only falls back to the link's host.
        QTest::newRow("nothing but controls") << QByteArray(R"(\n\u0000)") << QStringLiteral("127.0.0.1");
    }

    void namesAreOneLine()
    {
        QFETCH(QByteArray, escapedName);
        QFETCH(QString, name);

        // The same name rule is applied to both directories.
        const RadioStationsRead radio =
            ReadRadioStations(R"([{"stationuuid":"u1","name":")" + escapedName + R"(","url":"http:\/\/127.0.0.1/a"}])");
        QVERIFY2(radio.error.isEmpty(), qPrintable(radio.error));
        QCOMPARE(radio.stations.value(0).name, name);

        // The first stream has no channel and keeps its own title; the second takes its name from
        // channels.json. The blocklist is empty.
        const TvChannelsRead tv = ReadTvChannels(R"([{"channel":null,"title":")" + escapedName
                                                     + R"(","url":"http:\/\/127.0.0.1/t"},{"channel":"c.fr","url":"http:\/\/127.0.0.1/c"}])",
                                                 R"([{"id":"c.fr","name":")" + escapedName + R"("}])", "[]");
        QVERIFY2(tv.error.isEmpty(), qPrintable(tv.error));
        // Both the loose title and the channel name must come out cleaned.
        QCOMPARE(namesOf(tv.channels, allRows(tv.channels)), QStringList({name, name}));
    }

    // The directories offer what the rest of the player takes back: a kept station is played
    // and imported again by the same rule.
    void directoriesOfferWhatThePlayerPlays()
    {
        // The RTP scheme, a tab, a DEL and a link with no host are each refused; only RTMPS is a
        // link the player takes.
        const RadioStationsRead read = ReadRadioStations(
            R"([{"stationuuid":"u1","name":"RTP","url":"rtp:\/\/127.0.0.1:5004"},)"
            R"({"stationuuid":"u2","name":"Tab","url":"http:\/\/127.0.0.1/a\tb"},)"
            R"({"stationuuid":"u3","name":"DEL","url":"http:\/\/127.0.0.1/a\u007f"},)"
            R"({"stationuuid":"u4","name":"No host","url":"http:\/\/\/etc/passwd"},)"
            R"({"stationuuid":"u5","name":"RTMPS","url":"rtmps:\/\/127.0.0.1/live"}])");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // Refused links drop their stations quietly instead of failing the whole answer.
        QCOMPARE(read.stations.size(), 1);
        QCOMPARE(read.stations.at(0).name, QStringLiteral("RTMPS"));
    }

    void nestingJustWithinTheBoundIsRead()
    {
        // The list and its station are two levels.
        const QByteArray station = R"({"stationuuid":"u1","name":"A","url":"http:\/\/127.0.0.1/a")";
        // The list, the station and MaxJsonNesting - 2 levels add up exactly to the bound, and the
        // answer is read.
        const RadioStationsRead deep = ReadRadioStations("[" + station + ",\"extra\":" + nested(MaxJsonNesting - 2) + "}]");
        QVERIFY2(deep.error.isEmpty(), qPrintable(deep.error));
        QCOMPARE(deep.stations.size(), 1);
        // Brackets inside texts are no nesting.
        const QByteArray brackets = "\"" + QByteArray(200, '[') + "\\\"\"";
        const RadioStationsRead inText = ReadRadioStations("[" + station + ",\"tags\":" + brackets + "}]");
        QVERIFY2(inText.error.isEmpty(), qPrintable(inText.error));
        QCOMPARE(inText.stations.value(0).tags, QString(QByteArray(200, '[') + '"'));
    }

    void tvListsHideBlockedNsfwClosedAndUnplayable()
    {
        // The fixtures hold blocked, NSFW, closed and unplayable entries; what is left keeps the
        // streams' file order.
        const TvChannelsRead read = ReadTvChannels(DirectoryFixture("tv-streams.json", "8000"),
                                                   DirectoryFixture("tv-channels.json"),
                                                   DirectoryFixture("tv-blocklist.json"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(namesOf(read.channels, allRows(read.channels)),
                 QStringList({"France Info Loop", "Cuisine TV", "Alpen Kanal", "Kids Planet", "Musica Viva",
                              "Weather Now", "Docu World", "Street Cam Lisbon", "Anime 24"}));
        const TvChannel &news = read.channels.at(0);
        QCOMPARE(news.country, QStringLiteral("FR"));
        QCOMPARE(news.categories, QStringList({"news"}));
        QCOMPARE(news.link, QByteArray("http://127.0.0.1:8000/tv/franceinfo.m3u8"));
        // The referrer and user agent come from the stream entry and are carried along for
        // playing.
        QCOMPARE(news.referrer, QByteArray("https://www.example.fr/live"));
        QCOMPARE(news.userAgent, QByteArray("Mozilla/5.0 (Loopback TV)"));
        QCOMPARE(read.channels.at(1).label, QStringLiteral("Geo-blocked"));
        // The guides know a channel as "channel@feed", or the channel alone without a feed.
        QCOMPARE(news.guideId, QStringLiteral("FranceInfoLoop.fr@SD"));
        // With no feed, the guide id is the channel id alone.
        QCOMPARE(read.channels.at(1).guideId, QStringLiteral("CuisineTV.fr"));
        // A stream without a channel has only its own title.
        QCOMPARE(read.channels.at(7).country, QString());
        QCOMPARE(read.channels.at(7).guideId, QString());
    }

    void tvStreamJoinsItsChannelWhateverTheEscapes()
    {
        // Ids are compared after escapes are decoded, so both the join and the block apply. The
        // channel's name replaces the stream's title, and the country is upper-cased.
        const TvChannelsRead read = ReadTvChannels(
            R"([{"channel":"Cuisine.fr","title":"Own title","url":"http:\/\/127.0.0.1/c"},)"
            R"({"channel":"Blocked\u002Eus","title":"Pirate","url":"http:\/\/127.0.0.1/p"}])",
            R"([{"id":"Cuisine\u002efr","name":"Cuisine TV","country":"fr","categories":["cooking"]},{"id":"Blocked.us","name":"B"}])",
            R"([{"channel":"Blocked.us","reason":"dmca"}])");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.channels.size(), 1);
        QCOMPARE(read.channels.at(0).name, QStringLiteral("Cuisine TV"));
        QCOMPARE(read.channels.at(0).country, QStringLiteral("FR"));
        QCOMPARE(read.channels.at(0).categories, QStringList({"cooking"}));
    }

    void tvSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("found");
        // Text matches names and alternative names, ignoring case and keeping accents; country is
        // matched without case, and category by its name.
        QTest::newRow("name, any case") << "ALPEN" << "" << "" << QStringList{"Alpen Kanal"};
        QTest::newRow("alternative name") << "boucle" << "" << "" << QStringList{"France Info Loop"};
        QTest::newRow("alternative name with accents") << "niños" << "" << "" << QStringList{"Kids Planet"};
        QTest::newRow("country") << "" << "fr" << "" << QStringList{"France Info Loop", "Cuisine TV", "Docu World"};
        QTest::newRow("country and name") << "docu" << "FR" << "" << QStringList{"Docu World"};
        QTest::newRow("category") << "" << "" << "Animation" << QStringList{"Kids Planet", "Anime 24"};
        // Entries dropped while reading never reach the search, so no filter can bring them back.
        QTest::newRow("blocked stays hidden") << "pirate" << "" << "" << QStringList{};
        QTest::newRow("NSFW stays hidden") << "night" << "" << "" << QStringList{};
        QTest::newRow("closed stays hidden") << "" << "IT" << "" << QStringList{};
    }

    void tvSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, country);
        QFETCH(QString, category);
        QFETCH(QStringList, found);
        // Reading runs without a port argument here, since only names are compared.
        const TvChannelsRead read = ReadTvChannels(DirectoryFixture("tv-streams.json"), DirectoryFixture("tv-channels.json"),
                                                   DirectoryFixture("tv-blocklist.json"));
        // The search returns rows into the list it was given, at most 100, in list order.
        QCOMPARE(namesOf(read.channels, SearchTvChannels(read.channels, {text, country, category}, 100)), found);
    }

    void malformedTvFileIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QByteArray>("streams");
        QTest::addColumn<QByteArray>("channels");
        QTest::addColumn<QByteArray>("blocklist");
        QTest::addColumn<QString>("reason");
        // Each row breaks one of the three inputs, takes the others from the fixtures, and expects
        // that file's name before the reason.
        const QByteArray streams = DirectoryFixture("tv-streams.json");
        const QByteArray channels = DirectoryFixture("tv-channels.json");
        const QByteArray blocklist = DirectoryFixture("tv-blocklist.json");
        QTest::newRow("streams not JSON") << QByteArray("404: Not Found") << channels << blocklist
                                          << "streams.json: the answer is not valid JSON";
        QTest::newRow("channels an object") << streams << QByteArray("{}") << blocklist << "channels.json: not a list";
        QTest::newRow("blocklist entry a text") << streams << channels << QByteArray(R"(["x"])")
                                                << "blocklist.json: entry 1 is not an object";
        QTest::newRow("stream url missing") << QByteArray(R"([{"channel":null,"title":"T"}])") << channels << blocklist
                                            << "streams.json: entry 1: \"url\" is missing";
        QTest::newRow("categories a text") << streams << QByteArray(R"([{"id":"a","name":"A","categories":"news"}])")
                                           << blocklist << "channels.json: entry 1: \"categories\" is not a list";
        QTest::newRow("alt_names with a number") << streams << QByteArray(R"([{"id":"a","name":"A","alt_names":[1]}])")
                                                 << blocklist << "channels.json: entry 1: \"alt_names\" holds something";
        QTest::newRow("channel id missing") << streams << QByteArray(R"([{"name":"A"}])") << blocklist
                                            << "channels.json: entry 1: \"id\" is missing";
        QTest::newRow("referrer a number") << QByteArray(R"([{"channel":null,"title":"T","url":"http:\/\/a/","referrer":5}])")
                                           << channels << blocklist << "streams.json: entry 1: \"referrer\" is not a text";
        QTest::newRow("invalid UTF-8 in a name") << streams << QByteArray("[{\"id\":\"a\",\"name\":\"\xc3\x28\"}]") << blocklist
                                                 << "channels.json: the answer is not valid JSON";
        // 100 levels is well past the bound, in the last file read.
        QTest::newRow("nested too deep") << streams << channels << nested(100) << "blocklist.json: the answer is nested deeper";
    }

    void malformedTvFileIsRefusedWithItsReason()
    {
        QFETCH(QByteArray, streams);
        QFETCH(QByteArray, channels);
        QFETCH(QByteArray, blocklist);
        QFETCH(QString, reason);
        const TvChannelsRead read = ReadTvChannels(streams, channels, blocklist);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        QVERIFY(read.channels.isEmpty());
    }

    void tvFileOver64MiBIsRefused()
    {
        // The spaces alone fill MaxTvFileBytes, and the brackets go two bytes past it.
        const QByteArray huge = "[" + QByteArray(MaxTvFileBytes, ' ') + "]";
        const TvChannelsRead read = ReadTvChannels(huge, "[]", "[]");
        // Size is judged before parsing, and streams.json is named first.
        QVERIFY2(read.error.contains("streams.json: the answer is larger than 67108864 bytes"), qPrintable(read.error));
    }

    void searchPathCarriesTheFiltersEncoded()
    {
        RadioQuery query;
        query.name = QStringLiteral("jazz & blues");
        query.countryCode = QStringLiteral("de");
        query.tag = QStringLiteral("smooth jazz");
        query.codec = QStringLiteral("AAC+");
        query.bitrateMin = 128;
        query.offset = 200;
        // The fixed ordering, hidebroken, limit and offset come first, and set filters follow.
        // Spaces become %20, & becomes %26 and + becomes %2B, and the country is upper-cased.
        QCOMPARE(RadioSearchPath(query),
                 QByteArray("/json/stations/search?order=clickcount&reverse=true&hidebroken=true&limit=100&offset=200"
                            "&name=jazz%20%26%20blues&countrycode=DE&tag=smooth%20jazz&codec=AAC%2B&bitrateMin=128"));
        // An empty query keeps only the fixed part, with the offset still present at 0.
        QCOMPARE(RadioSearchPath({}),
                 QByteArray("/json/stations/search?order=clickcount&reverse=true&hidebroken=true&limit=100&offset=0"));
        // The click path appends the uuid as given.
        QCOMPARE(RadioClickPath("96c1a2f0-1a2b"), QByteArray("/json/url/96c1a2f0-1a2b"));
    }

    void directorySetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("empty") << "" << false << QStringList{};
        // Off is matched after trimming and without regard to case, and it leaves no links.
        QTest::newRow("off") << " OFF " << true << QStringList{};
        // Links are split on commas and trimmed, with every trailing slash removed, even a doubled
        // one.
        QTest::newRow("two links") << "http://127.0.0.1:1/, http://127.0.0.1:2//" << false
                                   << QStringList{"http://127.0.0.1:1", "http://127.0.0.1:2"};
        // Empty parts between commas are dropped.
        QTest::newRow("empty parts") << ",,http://127.0.0.1:3," << false << QStringList{"http://127.0.0.1:3"};
    }

    void directorySetting()
    {
        QFETCH(QString, value);
        QFETCH(bool, off);
        QFETCH(QStringList, links);
        // The parsed setting carries the off flag and the base links checked below.
        const DirectorySetting setting = ParseDirectorySetting(value);
        QCOMPARE(setting.off, off);
        QCOMPARE(setting.baseLinks, links);
    }
};

QTEST_GUILESS_MAIN(TestDirectoryReaders)
#include "test_directory_readers.moc"
