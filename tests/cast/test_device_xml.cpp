/*
 * Checks the XML side of talking to UPnP renderers. DeviceXml::read is tested first for what it
 * refuses (document types, entities, size, depth, element count) and for what it decodes, and
 * DeviceXml::escaped for text that reads back unchanged. ReadDeviceDescription must find a
 * renderer's AVTransport and resolve its links against the description's location, and
 * CleanDeviceName tidies names. Soap::requestBody, Soap::readAnswer and UpnpFaultText cover one
 * action call and its answer, DidlLiteMetadata the station description sent with it, and
 * ReadRendererEvent the LastChange events a renderer sends. Most documents are built from the
 * helpers below.
 */
#include "DeviceDescription.h"
#include "DeviceXml.h"
#include "DidlLite.h"
#include "RendererEvent.h"
#include "SoapMessage.h"
#include "UpnpFault.h"

#include <QTest>

namespace {

const QUrl Location(QStringLiteral("http://192.168.1.20:49152/description.xml"));

// The type is expanded to urn:schemas-upnp-org:service:<type>:1, and an empty events argument
// gives an empty eventSubURL element.
QByteArray service(const QByteArray &type, const QByteArray &control, const QByteArray &events = {})
{
    return "<service><serviceType>urn:schemas-upnp-org:service:" + type + ":1</serviceType><controlURL>" + control
        + "</controlURL><eventSubURL>" + events + "</eventSubURL></service>";
}

// rootPart goes inside root before device, where URLBase belongs.
QByteArray descriptionWith(const QByteArray &devicePart, const QByteArray &rootPart = {})
{
    return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\">" + rootPart + "<device>" + devicePart
        + "</device></root>";
}

// A MediaRenderer whose UDN is uuid:abc, the value the tests compare against.
QByteArray renderer(const QByteArray &name, const QByteArray &services)
{
    return "<deviceType>urn:schemas-upnp-org:device:MediaRenderer:1</deviceType><friendlyName>" + name
        + "</friendlyName><UDN>uuid:abc</UDN><serviceList>" + services + "</serviceList>";
}

// A depth of 3 gives <a><a><a></a></a></a>, an element nesting of exactly that depth.
QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

// Entity a is ten characters, and each of b to j stands for ten of the one before. So &j; would
// expand to 10^10 characters from a document of under a kilobyte.
QByteArray billionLaughs()
{
    QByteArray text = "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'j'; ++level)
        text += QByteArray("<!ENTITY ") + level + " \"" + (QByteArray("&") + char(level - 1) + ';').repeated(10) + "\">";
    return text + "]><root><device><friendlyName>&j;</friendlyName></device></root>";
}

} // namespace

// The readers of what UPnP devices send (descriptions, SOAP answers, events) and the writers
// of what the player sends them, on documents made here.
class TestDeviceXml : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatCouldTakeThePlayer_data();
    void refusesWhatCouldTakeThePlayer();
    void readsTheStandardEntitiesAndCharacterReferences();
    void escapedTextReadsBackAsIt();

    void descriptionLinksResolve_data();
    void descriptionLinksResolve();
    void rendererMayBeAnEmbeddedDevice();
    void descriptionWithoutUsableTransportIsNoRenderer_data();
    void descriptionWithoutUsableTransportIsNoRenderer();
    void deviceNamesAreCleaned_data();
    void deviceNamesAreCleaned();

    void actionArgumentsAreEscaped();
    void answersAreReadByAction_data();
    void answersAreReadByAction();
    void faultsAreToldByTheirMeaning_data();
    void faultsAreToldByTheirMeaning();

    void metadataDescribesTheStation();
    void eventsTellTheTransportAndTheVolume();
    void eventsOfOtherPlayersOrUnreadableAreIgnored_data();
    void eventsOfOtherPlayersOrUnreadableAreIgnored();
};

void TestDeviceXml::refusesWhatCouldTakeThePlayer_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("entities of its own") << billionLaughs();
    // An entity that points at a file outside the document is refused rather than fetched.
    QTest::newRow("an external entity") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY x SYSTEM "
                                                      "\"file:///etc/passwd\">]><root>&x;</root>");
    // A document type is refused even when it declares nothing.
    QTest::newRow("a document type alone") << QByteArray("<!DOCTYPE root><root/>");
    // A name that is not one of the predefined entities makes the document unreadable.
    QTest::newRow("an undeclared entity") << QByteArray("<root>&nothing;</root>");
    // The x's alone are MaxBytes long, so with the tags the document is over the limit.
    QTest::newRow("too large") << "<root>" + QByteArray(DeviceXml::MaxBytes, 'x') + "</root>";
    // One level beyond MaxDepth is refused, while exactly MaxDepth is read in the next test.
    QTest::newRow("too deep") << nested(DeviceXml::MaxDepth + 1);
    // MaxElements children plus the root make one element too many.
    QTest::newRow("too many elements") << "<root>" + QByteArray("<a/>").repeated(DeviceXml::MaxElements) + "</root>";
    QTest::newRow("cut short") << QByteArray("<root><device><friendlyName>TV</friendly");
    // Two top-level elements are no XML document.
    QTest::newRow("two roots") << QByteArray("<root/><root/>");
    QTest::newRow("empty") << QByteArray();
}

void TestDeviceXml::refusesWhatCouldTakeThePlayer()
{
    QFETCH(QByteArray, xml);
    QVERIFY(!DeviceXml::read(xml));
}

void TestDeviceXml::readsTheStandardEntitiesAndCharacterReferences()
{
    QVERIFY(DeviceXml::read(nested(DeviceXml::MaxDepth)));
    // Decimal and hex character references are both decoded, and the spaces at the text's ends are
    // trimmed.
    const std::optional<XmlElement> root = DeviceXml::read("<r a=\"&quot;x&quot;\">  Tom &amp; Jerry &#233;&#x263A; </r>");
    QVERIFY(root);
    QCOMPARE(root->text, QStringLiteral("Tom & Jerry \u00e9\u263a"));
    QCOMPARE(root->attribute(u"a"), QStringLiteral("\"x\""));
}

void TestDeviceXml::escapedTextReadsBackAsIt()
{
    const QString text = QStringLiteral("<b>Rock & \"Roll\"</b> 'live'\u00e9");
    // The same escaped text goes into an attribute and into element content, so quotes must
    // survive the first, and angle brackets and ampersands must survive both.
    const std::optional<XmlElement> root =
        DeviceXml::read("<r a=\"" + DeviceXml::escaped(text).toUtf8() + "\">" + DeviceXml::escaped(text).toUtf8() + "</r>");
    QVERIFY(root);
    QCOMPARE(root->text, text);
    QCOMPARE(root->attribute(u"a"), text);
    // Characters XML cannot hold at all are left out rather than making the document unreadable.
    QCOMPARE(DeviceXml::escaped(QStringLiteral("a\x01" "b\x1f" "c\td")), QStringLiteral("abc\td"));
}

void TestDeviceXml::descriptionLinksResolve_data()
{
    QTest::addColumn<QByteArray>("rootPart");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QUrl>("expectedControl");
    QTest::addColumn<QUrl>("expectedEvents");
    // A path starting with '/' keeps the location's scheme, host and port.
    QTest::newRow("absolute paths") << QByteArray() << QByteArray("/upnp/control/avt") << QByteArray("/upnp/event/avt")
                                    << QUrl("http://192.168.1.20:49152/upnp/control/avt")
                                    << QUrl("http://192.168.1.20:49152/upnp/event/avt");
    // A relative link resolves beside description.xml, and an empty eventSubURL leaves no event
    // link.
    QTest::newRow("relative to the location") << QByteArray() << QByteArray("AVTransport/control") << QByteArray()
                                              << QUrl("http://192.168.1.20:49152/AVTransport/control") << QUrl();
    // URLBase, when given, replaces the location as the base for relative links.
    QTest::newRow("relative to URLBase")
        << QByteArray("<URLBase>http://192.168.1.20:8080/dmr/</URLBase>") << QByteArray("avt/control")
        << QByteArray("avt/event") << QUrl("http://192.168.1.20:8080/dmr/avt/control")
        << QUrl("http://192.168.1.20:8080/dmr/avt/event");
    // A whole link to the same host is taken even on another port.
    QTest::newRow("whole links on the device") << QByteArray() << QByteArray("http://192.168.1.20:1400/c")
                                               << QByteArray("http://192.168.1.20:1400/e")
                                               << QUrl("http://192.168.1.20:1400/c") << QUrl("http://192.168.1.20:1400/e");
    // An event link to another host is dropped, but the control link still makes a renderer. The
    // "control on another machine" row below refuses the whole description instead.
    QTest::newRow("events elsewhere are not taken") << QByteArray() << QByteArray("/c")
                                                    << QByteArray("http://192.168.1.99/e")
                                                    << QUrl("http://192.168.1.20:49152/c") << QUrl();
}

void TestDeviceXml::descriptionLinksResolve()
{
    QFETCH(QByteArray, rootPart);
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, events);
    QFETCH(QUrl, expectedControl);
    QFETCH(QUrl, expectedEvents);
    const QByteArray xml = descriptionWith(
        renderer("Living room", service("AVTransport", control, events) + service("RenderingControl", "rc/control")),
        rootPart);
    const std::optional<DeviceDescription> description = ReadDeviceDescription(xml, Location);
    QVERIFY(description);
    QCOMPARE(description->friendlyName, QStringLiteral("Living room"));
    QCOMPARE(description->udn, QByteArray("uuid:abc"));
    QCOMPARE(description->avTransport.type, QByteArray("urn:schemas-upnp-org:service:AVTransport:1"));
    QCOMPARE(description->avTransport.controlUrl, expectedControl);
    QCOMPARE(description->avTransport.eventUrl, expectedEvents);
    // The description is read with RenderingControl present and ConnectionManager absent.
    QVERIFY(description->renderingControl);
    QVERIFY(!description->connectionManager);
}

void TestDeviceXml::rendererMayBeAnEmbeddedDevice()
{
    // The root is a Basic device whose deviceList holds a media server and then the renderer; the
    // renderer's name and UDN are the ones taken.
    const QByteArray xml = descriptionWith(
        "<deviceType>urn:schemas-upnp-org:device:Basic:1</deviceType><friendlyName>Box</friendlyName><UDN>uuid:box"
        "</UDN><deviceList><device><deviceType>urn:schemas-upnp-org:device:MediaServer:1</deviceType>"
        "<friendlyName>Box media</friendlyName><UDN>uuid:server</UDN></device><device>"
        + renderer("Box speaker", service("AVTransport", "/avt")).replace("uuid:abc", "uuid:speaker")
        + "</device></deviceList>");
    const std::optional<DeviceDescription> description = ReadDeviceDescription(xml, Location);
    QVERIFY(description);
    QCOMPARE(description->friendlyName, QStringLiteral("Box speaker"));
    QCOMPARE(description->udn, QByteArray("uuid:speaker"));
}

void TestDeviceXml::descriptionWithoutUsableTransportIsNoRenderer_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("no AVTransport") << descriptionWith(renderer("TV", service("RenderingControl", "/rc")));
    QTest::newRow("control on another machine")
        << descriptionWith(renderer("TV", service("AVTransport", "http://10.0.0.1/avt")));
    // https is refused even on the description's own host.
    QTest::newRow("control over https") << descriptionWith(renderer("TV", service("AVTransport", "https://192.168.1.20/avt")));
    QTest::newRow("no control link") << descriptionWith(renderer("TV", service("AVTransport", "")));
    QTest::newRow("not a description") << QByteArray("<html><body>Router</body></html>");
    QTest::newRow("no device") << QByteArray("<root><specVersion/></root>");
}

void TestDeviceXml::descriptionWithoutUsableTransportIsNoRenderer()
{
    QFETCH(QByteArray, xml);
    QVERIFY(!ReadDeviceDescription(xml, Location));
}

void TestDeviceXml::deviceNamesAreCleaned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Runs of spaces, tabs and newlines become one space, and the ends are trimmed.
    QTest::newRow("blanks") << QStringLiteral("  Living\n\t room  TV ") << QStringLiteral("Living room TV");
    // The BEL character and the invisible mark U+200E between TV and 1 together leave a single
    // space.
    QTest::newRow("control characters") << QStringLiteral("TV\u0007\u200e1") << QStringLiteral("TV 1");
    // Longer names are cut to MaxDeviceNameLength UTF-16 units.
    QTest::newRow("too long") << QString(500, u'x') << QString(MaxDeviceNameLength, u'x');
    // The emoji takes two UTF-16 units, so after MaxDeviceNameLength - 1 x's it would end one unit
    // past the limit. Cutting between its halves is avoided by dropping it whole.
    QTest::newRow("a character of two halves at the limit")
        << QString(MaxDeviceNameLength - 1, u'x') + QStringLiteral("\U0001F4FA") << QString(MaxDeviceNameLength - 1, u'x');
}

void TestDeviceXml::deviceNamesAreCleaned()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(CleanDeviceName(name), expected);
}

// The DIDL-Lite document goes as the text of one argument: escaped once in its own right and
// once more in the envelope, so that the device reads it back whole.
void TestDeviceXml::actionArgumentsAreEscaped()
{
    const QString didl = QStringLiteral("<DIDL-Lite><item><dc:title>Rock &amp; Roll</dc:title></item></DIDL-Lite>");
    const QByteArray body = Soap::requestBody("urn:schemas-upnp-org:service:AVTransport:1", "SetAVTransportURI",
                                              {{"InstanceID", QStringLiteral("0")},
                                               {"CurrentURI", QStringLiteral("http://s/a?b=1&c=<2>")},
                                               {"CurrentURIMetaData", didl}});
    // The & in the metadata, already written as &amp;, arrives as &amp;amp;, and the tags as &lt;
    // and &gt;.
    QVERIFY(body.contains("&lt;dc:title&gt;Rock &amp;amp; Roll&lt;/dc:title&gt;"));
    const std::optional<XmlElement> envelope = DeviceXml::read(body);
    QVERIFY(envelope);
    const XmlElement *call = envelope->find(u"SetAVTransportURI");
    QVERIFY(call);
    // Reading the envelope undoes one level of escaping and gives back the link and the DIDL-Lite
    // text just as they were passed.
    QCOMPARE(call->childText(u"CurrentURI"), QStringLiteral("http://s/a?b=1&c=<2>"));
    QCOMPARE(call->childText(u"CurrentURIMetaData"), didl);
    // The SOAPAction header is the service type and the action joined by '#', in double quotes.
    QCOMPARE(Soap::actionHeader("urn:schemas-upnp-org:service:AVTransport:1", "Play"),
             QByteArray("\"urn:schemas-upnp-org:service:AVTransport:1#Play\""));
}

void TestDeviceXml::answersAreReadByAction_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("errorCode");
    const QByteArray open = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const QByteArray close = "</s:Body></s:Envelope>";
    // The Response element of the action asked for is read into values by child name.
    QTest::newRow("done") << open + "<u:GetTransportInfoResponse xmlns:u=\"urn:x\"><CurrentTransportState>PLAYING"
                                    "</CurrentTransportState></u:GetTransportInfoResponse>" + close
                          << int(Soap::Answer::Kind::Done) << QStringLiteral("PLAYING") << 0;
    // The error code comes from the UPnPError in the fault's detail.
    QTest::newRow("fault") << open + "<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                                     "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>714</errorCode>"
                                     "<errorDescription>Illegal MIME-type</errorDescription></UPnPError></detail>"
                                     "</s:Fault>" + close
                           << int(Soap::Answer::Kind::Fault) << QString() << 714;
    // A fault with no UPnPError detail is still a Fault, with code 0.
    QTest::newRow("fault without a code") << open + "<s:Fault><faultstring>Error</faultstring></s:Fault>" + close
                                          << int(Soap::Answer::Kind::Fault) << QString() << 0;
    // A well-formed answer to an action other than GetTransportInfo is Unreadable.
    QTest::newRow("the answer to another action") << open + "<u:PlayResponse xmlns:u=\"urn:x\"/>" + close
                                                  << int(Soap::Answer::Kind::Unreadable) << QString() << 0;
    QTest::newRow("no envelope") << QByteArray("<html>500</html>") << int(Soap::Answer::Kind::Unreadable) << QString() << 0;
    // Entity expansion in an answer gives Unreadable, not values.
    QTest::newRow("entities") << billionLaughs() << int(Soap::Answer::Kind::Unreadable) << QString() << 0;
}

void TestDeviceXml::answersAreReadByAction()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, kind);
    QFETCH(QString, state);
    QFETCH(int, errorCode);
    const Soap::Answer answer = Soap::readAnswer(xml, "GetTransportInfo");
    QCOMPARE(int(answer.kind), kind);
    QCOMPARE(answer.values.value(QStringLiteral("CurrentTransportState")), state);
    QCOMPARE(answer.errorCode, errorCode);
}

void TestDeviceXml::faultsAreToldByTheirMeaning_data()
{
    QTest::addColumn<QByteArray>("serviceType");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    const QByteArray transport = "urn:schemas-upnp-org:service:AVTransport:1";
    const QByteArray rendering = "urn:schemas-upnp-org:service:RenderingControl:1";
    // A known code becomes plain words, without the device's own description.
    QTest::newRow("714") << transport << 714 << QStringLiteral("Illegal MIME-type")
                         << QStringLiteral("the device does not accept this kind of stream");
    QTest::newRow("716") << transport << 716 << QString() << QStringLiteral("the device could not find the stream");
    QTest::newRow("701") << transport << 701 << QString() << QStringLiteral("the device cannot do that now");
    QTest::newRow("401") << rendering << 401 << QString() << QStringLiteral("the device does not offer this action");
    // 702 means different things for AVTransport and RenderingControl, so the service type picks
    // the text.
    QTest::newRow("702 of the transport") << transport << 702 << QString()
                                          << QStringLiteral("the device has no stream to play");
    QTest::newRow("702 of the volume") << rendering << 702 << QString() << QStringLiteral("the device has no such player");
    // Other codes show the code and, when given, the device's own words.
    QTest::newRow("unknown, with the device's words") << transport << 799 << QStringLiteral("Busy doing something")
                                                      << QStringLiteral("the device refused (error 799: Busy doing something)");
    QTest::newRow("unknown, without") << transport << 0 << QString() << QStringLiteral("the device refused (error 0)");
}

void TestDeviceXml::faultsAreToldByTheirMeaning()
{
    QFETCH(QByteArray, serviceType);
    QFETCH(int, code);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    QCOMPARE(UpnpFaultText(serviceType, code, description), expected);
}

void TestDeviceXml::metadataDescribesTheStation()
{
    CastMedia media;
    media.title = QStringLiteral("Jazz & <Blues> \"FM\"");
    media.logoLink = "https://logos.example/jazz.png?size=1&x=2";
    media.isVideo = false;
    // The res element carries the link and the type passed here.
    const QString didl = DidlLiteMetadata(media, "http://10.0.0.2:8000/cast/abc.mp3", "audio/mpeg");
    const std::optional<XmlElement> root = DeviceXml::read(didl.toUtf8());
    QVERIFY(root);
    QCOMPARE(root->name, QStringLiteral("DIDL-Lite"));
    const XmlElement *item = root->child(u"item");
    QVERIFY(item);
    QCOMPARE(item->childText(u"title"), media.title);
    // isVideo false gives the audio broadcast class.
    QCOMPARE(item->childText(u"class"), QStringLiteral("object.item.audioItem.audioBroadcast"));
    QCOMPARE(item->childText(u"albumArtURI"), QString::fromUtf8(media.logoLink));
    const XmlElement *resource = item->child(u"res");
    QVERIFY(resource);
    QCOMPARE(resource->text, QStringLiteral("http://10.0.0.2:8000/cast/abc.mp3"));
    // protocolInfo is http-get:*:<type>:*, with the type passed in.
    QCOMPARE(resource->attribute(u"protocolInfo"), QStringLiteral("http-get:*:audio/mpeg:*"));
    // A duration attribute is expected even for a live station.
    QVERIFY(!resource->attribute(u"duration").isEmpty());

    media.isVideo = true;
    // A file: logo link is left out of the metadata, while the https one above was kept.
    media.logoLink = "file:///home/me/logo.png";
    const std::optional<XmlElement> video = DeviceXml::read(DidlLiteMetadata(media, "http://a/b", "video/mp2t").toUtf8());
    QVERIFY(video);
    QCOMPARE(video->child(u"item")->childText(u"class"), QStringLiteral("object.item.videoItem.videoBroadcast"));
    QVERIFY(!video->child(u"item")->child(u"albumArtURI"));
}

void TestDeviceXml::eventsTellTheTransportAndTheVolume()
{
    // Only the Master channel's volume counts: the LF value 90 is ignored, and Mute val 1 reads as
    // true.
    const QString lastChange = QStringLiteral(
        "<Event xmlns=\"urn:schemas-upnp-org:metadata-1-0/AVT/\"><InstanceID val=\"0\"><TransportState val=\"PLAYING\"/>"
        "<TransportStatus val=\"OK\"/><Volume channel=\"Master\" val=\"35\"/><Volume channel=\"LF\" val=\"90\"/>"
        "<Mute channel=\"Master\" val=\"1\"/></InstanceID></Event>");
    // LastChange carries its own XML document as escaped text, which is read after the outer
    // property set.
    const QByteArray message = "<e:propertyset xmlns:e=\"urn:schemas-upnp-org:event-1-0\"><e:property><LastChange>"
        + DeviceXml::escaped(lastChange).toUtf8() + "</LastChange></e:property></e:propertyset>";
    const std::optional<RendererChange> change = ReadRendererEvent(message);
    QVERIFY(change);
    QCOMPARE(change->transportState, QStringLiteral("PLAYING"));
    QCOMPARE(change->transportStatus, QStringLiteral("OK"));
    QCOMPARE(change->volume, 35);
    QCOMPARE(change->muted, true);
}

void TestDeviceXml::eventsOfOtherPlayersOrUnreadableAreIgnored_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("readable");
    // Wraps a LastChange document in a property set, escaped once as a device would send it.
    const auto withChange = [](const QString &lastChange) {
        return "<e:propertyset xmlns:e=\"urn:schemas-upnp-org:event-1-0\"><e:property><LastChange>"
            + DeviceXml::escaped(lastChange).toUtf8() + "</LastChange></e:property></e:propertyset>";
    };
    // An instance other than 0 gives a readable event that changes nothing.
    QTest::newRow("another player") << withChange(QStringLiteral(
        "<Event><InstanceID val=\"1\"><TransportState val=\"PLAYING\"/></InstanceID></Event>")) << true;
    // Entity expansion inside LastChange makes the whole event unreadable.
    QTest::newRow("entities in the change") << withChange(QString::fromUtf8(billionLaughs())) << false;
    // A property set without LastChange gives nothing.
    QTest::newRow("no change") << QByteArray("<e:propertyset><e:property><Other>1</Other></e:property></e:propertyset>")
                               << false;
    QTest::newRow("not a property set") << QByteArray("<Event/>") << false;
}

void TestDeviceXml::eventsOfOtherPlayersOrUnreadableAreIgnored()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, readable);
    const std::optional<RendererChange> change = ReadRendererEvent(message);
    QCOMPARE(bool(change), readable);
    // A change that is readable must still be empty for these messages.
    if (change)
        QVERIFY(change->isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceXml)
#include "test_device_xml.moc"
