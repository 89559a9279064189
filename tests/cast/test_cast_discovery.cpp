/*
 * Runs CastDiscovery against fake renderers and fake Cast receivers on the test's own device
 * network, and checks what it lists and what it drops. Each test builds its fakes, a CastDiscovery
 * and QSignalSpy objects on deviceFound, deviceLost or addFailed, then starts the search or adds
 * an address by hand and waits with the QTRY macros for the signals. The helpers idsOf and lists
 * read the ids carried by the spies and the discovery's current list. The data-driven tests feed
 * bad addresses, faulty descriptions and malformed mDNS answers, and expect no device to come of
 * them.
 */
#include "CastDiscovery.h"
#include "DeviceNetwork.h"
#include "FakeCastReceiver.h"
#include "FakeRenderer.h"
#include "MdnsAnswers.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

// Lets QTest::addColumn and QFETCH carry the fault enum as a test data column in
// hostileDescriptionsListNothing.
Q_DECLARE_METATYPE(FakeRenderer::DescriptionFault)

namespace {

// Upper bound for the QTRY waits on a device being found or lost. It is twice the default QTRY
// timeout of five seconds, which leaves room for description fetches and for expiry.
constexpr int DeviceWaitMs = 10000;
// Cast devices are asked often and soon counted as gone, so that a test sees one leave.
const CastDiscovery::Pace QuickPace{.searchIntervalMs = 60 * 1000, .castQueryIntervalMs = 500, .castSilenceMs = 2000};

// The player's address is the local side that each listed device must report as localAddress. The
// device's address is where the fakes answer from.
const QHostAddress PlayerAddress(QString::fromLatin1(DeviceNetwork::PlayerAddress));
const QHostAddress DeviceAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress));

// Collects the id of the CastDevice carried as the first argument of each deviceFound emission, in
// the order the signals came.
QList<QByteArray> idsOf(const QSignalSpy &spy)
{
    QList<QByteArray> ids;
    for (const QList<QVariant> &arguments : spy)
        ids.append(arguments.first().value<CastDevice>().id);
    return ids;
}

// Reads the discovery's current list rather than the signals. This lets a test tell that a lost
// device was also removed, and that a kept one is still there.
bool lists(const CastDiscovery &discovery, const QByteArray &id)
{
    for (const CastDevice &device : discovery.devices()) {
        if (device.id == id)
            return true;
    }
    return false;
}

} // namespace

// Finding the devices on a network of the test's own: renderers by their answers to the search
// and by their announcements, Cast devices by their answers to mDNS questions, devices given
// by hand, and devices that leave or send what no device should.
class TestCastDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingIsSearchedBeforeStart();
    void rendererAnsweringTheSearchIsListed();
    void announcedRendererIsListedAndLeavesWithItsGoodbye();
    void rendererThatStopsAnnouncingExpires();
    void goodbyeFromAnotherAddressIsNotTaken();
    void castDeviceIsListedByItsName();
    void castDeviceThatStopsAnsweringLeaves();
    void devicesAreAddedByAddress();
    void badAddressesAreRefused_data();
    void badAddressesAreRefused();
    void hostileDescriptionsListNothing_data();
    void hostileDescriptionsListNothing();
    void hostileDnsAnswersListNothing_data();
    void hostileDnsAnswersListNothing();
};

// Skips every test, with DeviceNetwork's reason as the message, when the test network is not
// there. Registering CastDevice lets QSignalSpy keep it in QVariant arguments, so that
// value<CastDevice>() works.
void TestCastDiscovery::initTestCase()
{
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
    qRegisterMetaType<CastDevice>();
}

void TestCastDiscovery::nothingIsSearchedBeforeStart()
{
    FakeRenderer renderer;
    FakeCastReceiver cast;
    CastDiscovery discovery;
    // Half a second with both fakes listening shows that merely constructing CastDiscovery sends
    // no search and no query.
    QTest::qWait(500);
    QCOMPARE(renderer.searchesHeard(), 0);
    QCOMPARE(cast.queriesHeard(), 0);
    discovery.start();
    // Twice on the one card, as datagrams get lost.
    QTRY_COMPARE(renderer.searchesHeard(), 2);
    QTRY_COMPARE(cast.queriesHeard(), 1);
    // After stop, another half second must bring no more datagrams: the counts stay at 2 and 1.
    discovery.stop();
    QTest::qWait(500);
    QCOMPARE(renderer.searchesHeard(), 2);
    QCOMPARE(cast.queriesHeard(), 1);
}

void TestCastDiscovery::rendererAnsweringTheSearchIsListed()
{
    // A name with angle brackets must come through unchanged from the renderer's description into
    // device.name.
    FakeRenderer renderer({.name = QStringLiteral("Living room <TV>")});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.start();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    const CastDevice device = found.first().first().value<CastDevice>();
    QCOMPARE(device.kind, CastDevice::Kind::Renderer);
    QCOMPARE(device.id, renderer.udn());
    QCOMPARE(device.name, QStringLiteral("Living room <TV>"));
    QCOMPARE(device.address, DeviceAddress);
    // localAddress must be this computer's address on the test network.
    QCOMPARE(device.localAddress, PlayerAddress);
    QCOMPARE(device.location, QUrl::fromEncoded(renderer.location()));
    // Both control URLs come out of the fetched description. renderingControl is dereferenced, so
    // this fake's description must yield one.
    QCOMPARE(device.description.avTransport.controlUrl.path(), QStringLiteral("/AVTransport/control"));
    QCOMPARE(device.description.renderingControl->controlUrl.path(), QStringLiteral("/RenderingControl/control"));
    // The search goes out twice and is answered twice: the device is listed and described once.
    QTest::qWait(500);
    QCOMPARE(found.size(), 1);
    // A single description request shows that the second answer to the doubled search was matched
    // by id and not fetched again.
    QCOMPARE(renderer.descriptionRequests(), 1);
}

void TestCastDiscovery::announcedRendererIsListedAndLeavesWithItsGoodbye()
{
    // With answersSearch off, the renderer can only be found through its own announcements.
    FakeRenderer renderer({.answersSearch = false});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy lost(&discovery, &CastDiscovery::deviceLost);
    discovery.start();
    QTRY_VERIFY(renderer.searchesHeard() > 0);
    // Once the search has been heard, 200 ms with no deviceFound shows the renderer stays silent
    // to it. The later listing therefore comes from the alive announcement alone.
    QTest::qWait(200);
    QCOMPARE(found.size(), 0);
    renderer.announceAlive();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    QVERIFY(lists(discovery, renderer.udn()));
    renderer.announceByeBye();
    QTRY_COMPARE(lost.size(), 1);
    // deviceLost carries only the id as a QByteArray, not a CastDevice.
    QCOMPARE(lost.first().first().toByteArray(), renderer.udn());
    QVERIFY(!lists(discovery, renderer.udn()));
}

void TestCastDiscovery::rendererThatStopsAnnouncingExpires()
{
    // A max age of two seconds lets the listing expire soon after vanish(), well inside
    // DeviceWaitMs. The list must then be empty.
    FakeRenderer renderer({.maxAgeSeconds = 2});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy lost(&discovery, &CastDiscovery::deviceLost);
    discovery.start();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    renderer.vanish();
    QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, DeviceWaitMs);
    QVERIFY(discovery.devices().isEmpty());
}

void TestCastDiscovery::goodbyeFromAnotherAddressIsNotTaken()
{
    FakeRenderer renderer;
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy lost(&discovery, &CastDiscovery::deviceLost);
    discovery.start();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    // Someone on the test's own side says goodbye in the renderer's name.
    QUdpSocket impostor;
    // The impostor binds to the player's own address, so its goodbye comes from the test's side
    // and not from DeviceAddress.
    QVERIFY(impostor.bind(PlayerAddress, 0));
    // The multicast goes out on the interface named v0, so that it reaches the network the
    // discovery listens on.
    impostor.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("v0")));
    // The datagram is a well-formed SSDP byebye for the renderer's root device, sent to the SSDP
    // multicast group and port. Only its source address can lead the discovery to ignore it.
    impostor.writeDatagram("NOTIFY * HTTP/1.1\r\nNT: upnp:rootdevice\r\nNTS: ssdp:byebye\r\nUSN: " + renderer.udn()
                               + "::upnp:rootdevice\r\n\r\n",
                           QHostAddress(QStringLiteral("239.255.255.250")), 1900);
    // A full second passes with no deviceLost, and the renderer must still be listed.
    QTest::qWait(1000);
    QCOMPARE(lost.size(), 0);
    QVERIFY(lists(discovery, renderer.udn()));
}

void TestCastDiscovery::castDeviceIsListedByItsName()
{
    // The fake's id and friendly name must reach the CastDevice, together with the kind
    // Chromecast, the device address and the fake's fixed Port.
    FakeCastReceiver cast({.name = QStringLiteral("Kitchen speaker"), .id = "cafe0001"});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.start();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    const CastDevice device = found.first().first().value<CastDevice>();
    QCOMPARE(device.kind, CastDevice::Kind::Chromecast);
    QCOMPARE(device.id, QByteArray("cafe0001"));
    QCOMPARE(device.name, QStringLiteral("Kitchen speaker"));
    QCOMPARE(device.address, DeviceAddress);
    QCOMPARE(device.port, FakeCastReceiver::Port);
    QCOMPARE(device.localAddress, PlayerAddress);
}

void TestCastDiscovery::castDeviceThatStopsAnsweringLeaves()
{
    // Held in a unique_ptr so that the receiver can be destroyed in the middle of the test, which
    // ends its answers.
    auto cast = std::make_unique<FakeCastReceiver>();
    // QuickPace asks every 500 ms and takes 2000 ms of silence as gone, so the loss shows well
    // within DeviceWaitMs.
    CastDiscovery discovery(nullptr, QuickPace);
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy lost(&discovery, &CastDiscovery::deviceLost);
    discovery.start();
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    // Answering on, it stays.
    QTest::qWait(2 * QuickPace.castSilenceMs);
    QCOMPARE(lost.size(), 0);
    // Destroying the fake stops all answers from the device, and deviceLost must then follow
    // within DeviceWaitMs.
    cast.reset();
    QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, DeviceWaitMs);
}

void TestCastDiscovery::devicesAreAddedByAddress()
{
    FakeRenderer renderer({.answersSearch = false});
    FakeCastReceiver cast({.name = QStringLiteral("Bedroom"), .id = "beef0002"});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy failed(&discovery, &CastDiscovery::addFailed);
    // start() is never called, so the renderer, which does not answer searches anyway, can only be
    // listed from its location URL.
    discovery.addByAddress(QString::fromLatin1(renderer.location()));
    // A bare IP with spaces around it, which addByAddress must trim before taking it as the Cast
    // device's address.
    discovery.addByAddress(QStringLiteral(" 10.9.0.2 "));
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 2, DeviceWaitMs);
    QCOMPARE(failed.size(), 0);
    QList<QByteArray> ids = idsOf(found);
    // The two deviceFound signals can come in either order, so the ids are sorted before they are
    // compared.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<QByteArray>{"beef0002", renderer.udn()}));
    // Every listed device must carry addedByHand and the player's local address.
    for (const CastDevice &device : discovery.devices()) {
        QVERIFY(device.addedByHand);
        QCOMPARE(device.localAddress, PlayerAddress);
    }
    // No search was needed, and devices given by hand stay whatever time passes.
    QCOMPARE(renderer.searchesHeard(), 0);
}

void TestCastDiscovery::badAddressesAreRefused_data()
{
    // The rows are a port with nothing listening, a description URL on a closed port, a host name
    // rather than an IP, an IP followed by a path, and an https URL.
    QTest::addColumn<QString>("address");
    QTest::newRow("nothing there") << QStringLiteral("10.9.0.2:8010");
    QTest::newRow("no description there") << QStringLiteral("http://10.9.0.2:1/description.xml");
    QTest::newRow("a name, not an address") << QStringLiteral("tv.example");
    QTest::newRow("a path after the address") << QStringLiteral("10.9.0.2/x");
    QTest::newRow("https") << QStringLiteral("https://10.9.0.2/description.xml");
}

void TestCastDiscovery::badAddressesAreRefused()
{
    QFETCH(QString, address);
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    QSignalSpy failed(&discovery, &CastDiscovery::addFailed);
    discovery.addByAddress(address);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, DeviceWaitMs);
    // addFailed's first argument is the address trimmed, and its second is a reason that must not
    // be empty.
    QCOMPARE(failed.first().first().toString(), address.trimmed());
    QVERIFY(!failed.first().at(1).toString().isEmpty());
    QCOMPARE(found.size(), 0);
}

void TestCastDiscovery::hostileDescriptionsListNothing_data()
{
    QTest::addColumn<FakeRenderer::DescriptionFault>("fault");
    QTest::newRow("huge") << FakeRenderer::DescriptionFault::Huge;
    QTest::newRow("endless") << FakeRenderer::DescriptionFault::Endless;
    QTest::newRow("entities") << FakeRenderer::DescriptionFault::Entities;
    QTest::newRow("malformed") << FakeRenderer::DescriptionFault::Malformed;
}

// A renderer that describes itself so is not listed, and takes nothing from the search of
// the others.
void TestCastDiscovery::hostileDescriptionsListNothing()
{
    QFETCH(FakeRenderer::DescriptionFault, fault);
    // Two renderers share the network, and the hostile one's fault must not keep the good one from
    // being listed.
    FakeRenderer hostile({.udn = "uuid:hostile", .descriptionFault = fault});
    FakeRenderer good({.name = QStringLiteral("Good"), .udn = "uuid:good"});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.start();
    // Waiting for the hostile description to be requested makes sure the fault was met before the
    // single found device is checked.
    QTRY_VERIFY_WITH_TIMEOUT(hostile.descriptionRequests() > 0, DeviceWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, DeviceWaitMs);
    QCOMPARE(idsOf(found), QList<QByteArray>{"uuid:good"});
    // The endless one is given up within the deadline, and is not asked again at once.
    QTest::qWait(CastDiscovery::DescriptionDeadlineMs + 500);
    // A fresh alive announcement after the deadline must not bring a second description request,
    // so the count stays at 1.
    hostile.announceAlive();
    QTest::qWait(500);
    QCOMPARE(hostile.descriptionRequests(), 1);
    QCOMPARE(found.size(), 1);
}

void TestCastDiscovery::hostileDnsAnswersListNothing_data()
{
    QTest::addColumn<QByteArray>("answer");
    const QByteArray good = MdnsAnswers::castDevice(0, "TV", "1", QHostAddress(QStringLiteral("10.9.0.2")).toIPv4Address(), 8009);
    QByteArray loop = good;
    loop[12] = char(0xc0);  // the question's name becomes a pointer to itself
    loop[13] = 12;
    QTest::newRow("a name that leads into itself") << loop;
    // A response whose only record is the service's PTR record, with nothing giving the device's
    // address or port.
    QByteArray counts = MdnsAnswers::response(0, {}, {{MdnsAnswers::name("_googlecast._tcp.local"), MdnsAnswers::TypePtr,
                                                       MdnsAnswers::name("TV._googlecast._tcp.local")}},
                                              {});
    // In the DNS header, bytes 6–7 and 10–11 hold the answer and additional record counts. Setting
    // their low bytes to 0xff makes the message claim far more records than it carries.
    counts[7] = char(0xff);
    counts[11] = char(0xff);
    QTest::newRow("no more than the service, and counts that lie") << counts;
    // 8000 bytes of 0xc0, the same pointer byte as above, with no usable header or records.
    QTest::newRow("nothing but noise") << QByteArray(8000, '\xc0');
}

void TestCastDiscovery::hostileDnsAnswersListNothing()
{
    QFETCH(QByteArray, answer);
    // The fake answers queries with the row's bytes.
    FakeCastReceiver cast({.mdnsAnswer = answer});
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.start();
    QTRY_VERIFY(cast.queriesHeard() > 0);
    // A second after the first query is heard leaves time for the answer to be read, and no device
    // may come of it.
    QTest::qWait(1000);
    QCOMPARE(found.size(), 0);
}

QUILLO_DEVICE_NETWORK_TEST_MAIN(TestCastDiscovery)
#include "test_cast_discovery.moc"
