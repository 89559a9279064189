/*
 * Checks CastRouteFor, which decides whether a device is handed a station's own link (Direct) or a
 * link through the player's relay (Relay). It also checks HttpContentTypesOf, which turns a
 * renderer's sink protocol list into the types that decision compares against. Each table row
 * pairs one station, built by station(), with one of three device profiles and the route expected.
 * The last test checks how the protocol list is parsed and the cap on how many types are kept.
 */
#include "CastRoute.h"

#include <QTest>

namespace {

// Takes only plain http, plays no HLS and names two types, so any other type or any https link has
// to go through the relay.
const CastAbilities Renderer{.fetchesHttps = false, .playsHls = false, .acceptedTypes = {"audio/mpeg", "audio/aac"}};
// An empty type list is read as no limit: the audio/ogg row below still goes Direct to this
// device, while the same station is relayed to Renderer.
const CastAbilities RendererThatSaidNothing{.fetchesHttps = false, .playsHls = false, .acceptedTypes = {}};
// Fetches https, plays HLS and names no types, so only the link's shape, the request headers and a
// known type decide its route.
const CastAbilities CastDevice{.fetchesHttps = true, .playsHls = true, .acceptedTypes = {}};

// In the rows below, a request with a referrer or a user agent sends the station through the
// relay, so the default empty request is what lets a row go Direct.
CastMedia station(const QByteArray &link, const QByteArray &contentType, const StreamRequest &request = {})
{
    CastMedia media;
    media.link = link;
    media.contentType = contentType;
    media.request = request;
    return media;
}

} // namespace

Q_DECLARE_METATYPE(CastAbilities)
Q_DECLARE_METATYPE(CastMedia)
Q_DECLARE_METATYPE(CastRoute)

// Which stations a device gets as they are, and which through the relay.
class TestCastRoute : public QObject
{
    Q_OBJECT

private slots:
    void onlyWhatTheDeviceSurelyPlaysGoesDirect_data();
    void onlyWhatTheDeviceSurelyPlaysGoesDirect();
    void sinkProtocolsGiveTheTypes();
};

void TestCastRoute::onlyWhatTheDeviceSurelyPlaysGoesDirect_data()
{
    QTest::addColumn<CastMedia>("media");
    QTest::addColumn<CastAbilities>("device");
    QTest::addColumn<CastRoute>("route");
    QTest::newRow("plain http mp3 to a renderer") << station("http://radio.example/live", "audio/mpeg") << Renderer
                                                  << CastRoute::Direct;
    // Parameters after ';' and letter case are ignored when matching, so "Audio/MPEG; charset=x"
    // counts as audio/mpeg.
    QTest::newRow("a type with parameters") << station("http://radio.example/live", "Audio/MPEG; charset=x") << Renderer
                                            << CastRoute::Direct;
    QTest::newRow("a renderer that named no types") << station("http://radio.example/live", "audio/ogg")
                                                    << RendererThatSaidNothing << CastRoute::Direct;
    QTest::newRow("https to a renderer") << station("https://radio.example/live", "audio/mpeg") << Renderer
                                         << CastRoute::Relay;
    QTest::newRow("https to a Cast device") << station("https://radio.example/live", "audio/mpeg") << CastDevice
                                            << CastRoute::Direct;
    QTest::newRow("a referrer") << station("http://radio.example/live", "audio/mpeg", {"http://site.example/", {}})
                                << CastDevice << CastRoute::Relay;
    QTest::newRow("a user agent") << station("http://radio.example/live", "audio/mpeg", {{}, "Player/1"}) << Renderer
                                  << CastRoute::Relay;
    // An empty content type is relayed even to a device that names no types; only a known type
    // counts as playable.
    QTest::newRow("an unknown type") << station("http://radio.example/live", {}) << CastDevice << CastRoute::Relay;
    QTest::newRow("a type the renderer does not list") << station("http://radio.example/live", "audio/ogg") << Renderer
                                                       << CastRoute::Relay;
    QTest::newRow("an icy link") << station("icy://radio.example/live", "audio/mpeg") << CastDevice << CastRoute::Relay;
    // A playlist is relayed whether its link's name or its type gives it away; the mpeg type does
    // not save a .pls link.
    QTest::newRow("a playlist by its name") << station("http://radio.example/listen.pls", "audio/mpeg") << CastDevice
                                            << CastRoute::Relay;
    QTest::newRow("a playlist by its type") << station("http://radio.example/listen", "audio/x-scpls") << CastDevice
                                            << CastRoute::Relay;
    QTest::newRow("HLS to a Cast device") << station("https://tv.example/index.m3u8", "application/vnd.apple.mpegurl")
                                          << CastDevice << CastRoute::Direct;
    QTest::newRow("HLS to a renderer") << station("http://tv.example/index.m3u8", "application/x-mpegurl") << Renderer
                                       << CastRoute::Relay;
    QTest::newRow("rtsp") << station("rtsp://camera.example/stream", "video/mp4") << CastDevice << CastRoute::Relay;
}

void TestCastRoute::onlyWhatTheDeviceSurelyPlaysGoesDirect()
{
    QFETCH(CastMedia, media);
    QFETCH(CastAbilities, device);
    QFETCH(CastRoute, route);
    QCOMPARE(CastRouteFor(media, device), route);
}

void TestCastRoute::sinkProtocolsGiveTheTypes()
{
    // Only http-get entries count, and the type is their third colon-separated field. A space
    // after a comma is allowed, and rtsp-rtp-udp and malformed entries are skipped. AUDIO/MPEG is
    // dropped as the same type as audio/mpeg, and the first order is kept.
    QCOMPARE(HttpContentTypesOf(u"http-get:*:audio/mpeg:*, http-get:*:audio/mp4:DLNA.ORG_PN=AAC_ISO,"
                                u"rtsp-rtp-udp:*:audio/L16:*,http-get:*:AUDIO/MPEG:*,junk,http-get:*:video/mp2t:*"),
             (QList<QByteArray>{"audio/mpeg", "audio/mp4", "video/mp2t"}));
    QString many;
    // 2 * MaxAcceptedTypes distinct types are offered, and only MaxAcceptedTypes of them are kept.
    for (int i = 0; i < 2 * MaxAcceptedTypes; ++i)
        many += QStringLiteral("http-get:*:audio/x-%1:*,").arg(i);
    QCOMPARE(HttpContentTypesOf(many).size(), MaxAcceptedTypes);
}

QTEST_GUILESS_MAIN(TestCastRoute)
#include "test_cast_route.moc"
