/*
 * Feeds the readers of discovery datagrams and of player requests with bytes built by hand and
 * checks what each gives back. Ssdp::read turns one SSDP datagram into a Message or into nothing.
 * Mdns::readCastAnnouncements pulls Cast devices out of one DNS response, following name
 * compression, and is fed broken messages to show it stays within bounds. HttpRequestHead collects
 * a request head across chunks, and searchRequest and castQuery are checked for the bytes they
 * send. The mDNS messages are built with the MdnsAnswers helpers, and their first name starts
 * after a 12-byte header.
 */
#include "HttpRequestHead.h"
#include "MdnsAnswers.h"
#include "MdnsMessage.h"
#include "SsdpMessage.h"

#include <QHostAddress>
#include <QTest>

using namespace MdnsAnswers;

namespace {

// The address as a host-order number, the form in which announcements report ipv4.
const quint32 DeviceIp = QHostAddress(QStringLiteral("192.168.1.30")).toIPv4Address();

// Joins the header lines with CRLF and ends with the blank line that closes an SSDP or HTTP head.
QByteArray lines(const QList<QByteArray> &all)
{
    return all.join("\r\n") + "\r\n\r\n";
}

// A response whose one record's owner is a compression pointer to the given offset.
QByteArray withPointerOwner(quint16 target)
{
    // A compression pointer is two bytes: the top two bits are set and the other 14 bits hold the
    // offset, so 12 gives c0 0c.
    QByteArray pointer(2, '\0');
    pointer[0] = char(0xc0 | (target >> 8));
    pointer[1] = char(target & 0xff);
    return response(1, {}, {{pointer, TypePtr, name("x._googlecast._tcp.local")}}, {});
}

} // namespace

// The readers of the datagrams devices send when they are looked for (SSDP, mDNS) and of the
// requests they make to the player, on bytes made here.
class TestDeviceMessages : public QObject
{
    Q_OBJECT

private slots:
    void ssdpMessagesAreRead_data();
    void ssdpMessagesAreRead();
    void otherDatagramsAreNoSsdpMessage_data();
    void otherDatagramsAreNoSsdpMessage();
    void theSearchAsksForRenderers();

    void castAnswersGiveTheDevice();
    void castAnswersMayComeInPieces();
    void compressedNamesAreFollowed();
    void brokenDnsAnswersAreBounded_data();
    void brokenDnsAnswersAreBounded();
    void theQuestionAsksForCastDevices();

    void requestHeadsAreRead();
    void requestHeadsAreBounded_data();
    void requestHeadsAreBounded();
};

void TestDeviceMessages::ssdpMessagesAreRead_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("deviceId");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("maxAge");
    // The device id is the USN up to "::", and the max age is CACHE-CONTROL's max-age in seconds.
    QTest::newRow("answer") << lines({"HTTP/1.1 200 OK", "CACHE-CONTROL: max-age=900", "EXT:",
                                      "LOCATION: http://192.168.1.20:49152/d.xml",
                                      "ST: urn:schemas-upnp-org:device:MediaRenderer:1",
                                      "USN: uuid:abc::urn:schemas-upnp-org:device:MediaRenderer:1"})
                            << int(Ssdp::Message::Kind::Answer) << QByteArray("uuid:abc")
                            << QByteArray("http://192.168.1.20:49152/d.xml") << 900;
    // Header names in any case, no space after the colon, spaces around '=' and another directive
    // after max-age are all accepted.
    QTest::newRow("alive, headers in any case") << lines({"NOTIFY * HTTP/1.1", "Host: 239.255.255.250:1900",
                                                          "cache-control:max-age = 60, no-cache",
                                                          "Location:http://192.168.1.20/d.xml",
                                                          "nt: urn:schemas-upnp-org:device:MediaRenderer:1",
                                                          "Nts: ssdp:alive", "usn: uuid:def"})
                                                << int(Ssdp::Message::Kind::Alive) << QByteArray("uuid:def")
                                                << QByteArray("http://192.168.1.20/d.xml") << 60;
    // A byebye needs no LOCATION, and without CACHE-CONTROL the max age falls back to
    // DefaultMaxAgeSeconds.
    QTest::newRow("byebye") << lines({"NOTIFY * HTTP/1.1", "NT: upnp:rootdevice", "NTS: ssdp:byebye",
                                      "USN: uuid:abc::upnp:rootdevice"})
                            << int(Ssdp::Message::Kind::ByeBye) << QByteArray("uuid:abc") << QByteArray()
                            << Ssdp::DefaultMaxAgeSeconds;
    // A max-age above one day is held at 24 * 3600 = 86400 seconds.
    QTest::newRow("a max-age beyond a day") << lines({"HTTP/1.1 200 OK", "CACHE-CONTROL: max-age=99999999",
                                                      "LOCATION: http://a/", "USN: uuid:x", "ST: t"})
                                            << int(Ssdp::Message::Kind::Answer) << QByteArray("uuid:x")
                                            << QByteArray("http://a/") << 24 * 3600;
    QTest::newRow("lines ending in LF alone") << QByteArray("HTTP/1.1 200 OK\nLOCATION: http://a/\nUSN: uuid:y\n\n")
                                              << int(Ssdp::Message::Kind::Answer) << QByteArray("uuid:y")
                                              << QByteArray("http://a/") << Ssdp::DefaultMaxAgeSeconds;
}

void TestDeviceMessages::ssdpMessagesAreRead()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, kind);
    QFETCH(QByteArray, deviceId);
    QFETCH(QByteArray, location);
    QFETCH(int, maxAge);
    const std::optional<Ssdp::Message> message = Ssdp::read(datagram);
    QVERIFY(message);
    QCOMPARE(int(message->kind), kind);
    QCOMPARE(message->deviceId(), deviceId);
    QCOMPARE(message->location, location);
    QCOMPARE(message->maxAgeSeconds, maxAge);
}

void TestDeviceMessages::otherDatagramsAreNoSsdpMessage_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("another control point's search")
        << lines({"M-SEARCH * HTTP/1.1", "MAN: \"ssdp:discover\"", "ST: ssdp:all"});
    // Another control point's search, an error status and an ssdp:update are refused, as are
    // answers lacking LOCATION or USN.
    QTest::newRow("an error") << lines({"HTTP/1.1 404 Not Found", "LOCATION: http://a/", "USN: uuid:x"});
    QTest::newRow("no location") << lines({"HTTP/1.1 200 OK", "USN: uuid:x"});
    QTest::newRow("no USN") << lines({"HTTP/1.1 200 OK", "LOCATION: http://a/"});
    QTest::newRow("an update") << lines({"NOTIFY * HTTP/1.1", "NTS: ssdp:update", "LOCATION: http://a/", "USN: uuid:x"});
    // The filler alone is MaxDatagramBytes long, so with the other lines the datagram is over the
    // limit.
    QTest::newRow("too long") << lines({"HTTP/1.1 200 OK", "LOCATION: http://a/", "USN: uuid:x",
                                        "X: " + QByteArray(Ssdp::MaxDatagramBytes, 'x')});
    QTest::newRow("nothing") << QByteArray();
}

void TestDeviceMessages::otherDatagramsAreNoSsdpMessage()
{
    QFETCH(QByteArray, datagram);
    QVERIFY(!Ssdp::read(datagram));
}

void TestDeviceMessages::theSearchAsksForRenderers()
{
    // The number given becomes the MX line, the seconds devices may wait before they answer.
    const QByteArray search = Ssdp::searchRequest(2);
    QVERIFY(search.startsWith("M-SEARCH * HTTP/1.1\r\n"));
    QVERIFY(search.contains("\r\nMAN: \"ssdp:discover\"\r\n"));
    QVERIFY(search.contains("\r\nMX: 2\r\n"));
    QVERIFY(search.contains("\r\nST: urn:schemas-upnp-org:device:MediaRenderer:1\r\n"));
    QVERIFY(search.endsWith("\r\n\r\n"));
}

void TestDeviceMessages::castAnswersGiveTheDevice()
{
    // The name arrives as UTF-8 bytes and must read back as the en dash U+2013. The instance, host
    // and TTL are expected from the id 4ab1c2 alone.
    const QList<Mdns::CastAnnouncement> found =
        Mdns::readCastAnnouncements(castDevice(0, "Kitchen \xe2\x80\x93 speaker", "4ab1c2", DeviceIp, 8009));
    QCOMPARE(found.size(), 1);
    const Mdns::CastAnnouncement &device = found.first();
    QCOMPARE(device.instance, QByteArray("chromecast-4ab1c2._googlecast._tcp.local"));
    QCOMPARE(device.name, QStringLiteral("Kitchen \u2013 speaker"));
    QCOMPARE(device.id, QByteArray("4ab1c2"));
    QCOMPARE(device.host, QByteArray("4ab1c2.local"));
    QCOMPARE(device.port, quint16(8009));
    QCOMPARE(device.ipv4, DeviceIp);
    QCOMPARE(device.ttlSeconds, 120u);
}

// A device may give its address in another message than its service: what one message tells
// is read, the rest stays unknown.
void TestDeviceMessages::castAnswersMayComeInPieces()
{
    const QByteArray instance = name("TV._googlecast._tcp.local");
    const QList<Mdns::CastAnnouncement> found = Mdns::readCastAnnouncements(
        response(0, {}, {{name("_googlecast._tcp.local"), TypePtr, instance}}, {{instance, TypeSrv, srvData(8009, "tv.local")}}));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().port, quint16(8009));
    // With no A record in the message the address stays 0, that is, not known yet.
    QCOMPARE(found.first().ipv4, 0u);
    // A PTR for another service type gives no announcement.
    QVERIFY(Mdns::readCastAnnouncements(response(0, {}, {{name("_other._tcp.local"), TypePtr, instance}}, {})).isEmpty());
}

void TestDeviceMessages::compressedNamesAreFollowed()
{
    // The question's name starts at offset 12; the answer's owner points there, and its data
    // names the instance as one label and a pointer to the same place.
    const QByteArray question = name("_googlecast._tcp.local");
    const QByteArray pointer("\xc0\x0c", 2);
    const QByteArray instance = "\x02tv" + pointer;
    // The instance bytes, pointer and all, are also the owners of the SRV and TXT records; they
    // resolve to tv._googlecast._tcp.local. The A record is found through the SRV's target,
    // tv.local.
    const QByteArray message = response(0, {question}, {{pointer, TypePtr, instance}},
                                        {{instance, TypeSrv, srvData(8009, "tv.local")},
                                         {instance, TypeTxt, txtData({"fn=TV"})},
                                         {name("tv.local"), TypeA, aData(DeviceIp)}});
    const QList<Mdns::CastAnnouncement> found = Mdns::readCastAnnouncements(message);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().instance, QByteArray("tv._googlecast._tcp.local"));
    // The name comes from the TXT record's fn= entry.
    QCOMPARE(found.first().name, QStringLiteral("TV"));
    QCOMPARE(found.first().port, quint16(8009));
    QCOMPARE(found.first().ipv4, DeviceIp);
}

void TestDeviceMessages::brokenDnsAnswersAreBounded_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("found");
    const QByteArray good = castDevice(0, "TV", "1", DeviceIp, 8009);
    // A pointer that points at itself, and one that points ahead (both ways into a loop).
    QTest::newRow("a pointer to itself") << withPointerOwner(12) << 0;
    QTest::newRow("a pointer ahead") << withPointerOwner(40) << 0;
    QByteArray loop = response(1, {}, {}, {});
    loop += QByteArray("\x01" "a\xc0\x0e", 4);  // at 12: label "a", then a pointer to 14 -> itself
    loop[7] = 1;  // one answer, whose owner is that name
    QTest::newRow("labels and pointers in a circle") << loop << 0;
    // Losing the last three bytes still yields the device, so what was read before the cut is
    // kept.
    QTest::newRow("cut short") << good.first(good.size() - 3) << 1;
    // The header alone has no records to read.
    QTest::newRow("no more than a header") << good.first(12) << 0;
    // The label claims 0x3f = 63 bytes, but only three follow.
    QTest::newRow("a label running past the end") << response(1, {QByteArray("\x3f" "abc")}, {}, {}) << 0;
    // Five labels of 63 bytes, each with its length byte, plus the closing zero make 5 * 64 + 1 =
    // 321 bytes, beyond the 255 a DNS name may have.
    QTest::newRow("a name longer than DNS allows") << response(1, {QByteArray("\x3f" + QByteArray(63, 'a')).repeated(5) + '\0'},
                                                             {}, {})
                                                    << 0;
    // The good device at the front is not read: a message over MaxMessageBytes is refused whole.
    QTest::newRow("too large") << good + QByteArray(Mdns::MaxMessageBytes, '\0') << 0;
    QByteArray countsLie = good;
    countsLie[7] = char(0xff);  // 255 answers claimed, a handful there
    countsLie[11] = char(0xff);
    // Reading stops where the bytes do, so the one real device is still found.
    QTest::newRow("counts that lie") << countsLie << 1;
    QByteArray query = good;
    query[2] = 0;  // a question, not an answer
    QTest::newRow("a question") << query << 0;
}

void TestDeviceMessages::brokenDnsAnswersAreBounded()
{
    QFETCH(QByteArray, message);
    QFETCH(int, found);
    const QList<Mdns::CastAnnouncement> announcements = Mdns::readCastAnnouncements(message);
    QCOMPARE(announcements.size(), found);
    // Whatever the input, no instance name found may pass the DNS limit of 255 bytes.
    for (const Mdns::CastAnnouncement &announcement : announcements)
        QVERIFY(announcement.instance.size() <= 255);
}

void TestDeviceMessages::theQuestionAsksForCastDevices()
{
    const QByteArray query = Mdns::castQuery();
    // Twelve header bytes with only the question count set to one, then the service name and four
    // bytes holding the PTR type and the class.
    QCOMPARE(query.first(12), QByteArray("\0\0\0\0\0\x01\0\0\0\0\0\0", 12));
    QCOMPARE(query.sliced(12), name("_googlecast._tcp.local") + QByteArray("\0\x0c\x80\x01", 4));
}

void TestDeviceMessages::requestHeadsAreRead()
{
    HttpRequestHead head;
    // The head is fed in pieces, cut inside the target and inside the closing CRLF CRLF, and stays
    // Incomplete until the blank line is whole.
    QCOMPARE(head.add("GET /cast/ab"), HttpRequestHead::State::Incomplete);
    QCOMPARE(head.add("c.mp3 HTTP/1.1\r\nHost: 10.0.0.1\r\nicy-metadata: 1\r\n\r"), HttpRequestHead::State::Incomplete);
    QCOMPARE(head.add("\nbody"), HttpRequestHead::State::Complete);
    QCOMPARE(head.method(), QByteArray("GET"));
    QCOMPARE(head.target(), QByteArray("/cast/abc.mp3"));
    // Header names match in any case, and a missing header gives empty bytes.
    QCOMPARE(head.header("Icy-MetaData"), QByteArray("1"));
    QCOMPARE(head.header("Range"), QByteArray());
    // Bytes after the head are kept in rest(), and with no Content-Length the length is 0.
    QCOMPARE(head.rest(), QByteArray("body"));
    QCOMPARE(head.contentLength(), 0);
}

void TestDeviceMessages::requestHeadsAreBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<HttpRequestHead::State>("state");
    // More than MaxBytes with no end of head is refused rather than waited on.
    QTest::newRow("endless") << "GET / HTTP/1.1\r\nX: " + QByteArray(HttpRequestHead::MaxBytes, 'x')
                             << HttpRequestHead::State::Refused;
    // A request line needs a method, a target and an HTTP version.
    QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << HttpRequestHead::State::Refused;
    QTest::newRow("not HTTP") << QByteArray("\x16\x03\x01 tls hello\r\n\r\n") << HttpRequestHead::State::Refused;
    // Methods other than GET are read too; a NOTIFY head that gives a body length is Complete.
    QTest::newRow("NOTIFY") << QByteArray("NOTIFY /events/x HTTP/1.1\r\nContent-Length: 5\r\n\r\n")
                            << HttpRequestHead::State::Complete;
}

void TestDeviceMessages::requestHeadsAreBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(HttpRequestHead::State, state);
    HttpRequestHead head;
    QCOMPARE(head.add(bytes), state);
}

QTEST_GUILESS_MAIN(TestDeviceMessages)
#include "test_device_messages.moc"
