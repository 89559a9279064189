/*
 * Plays a Cast device for the tests: it answers mDNS questions on the devices' side, accepts TLS
 * connections and turns each one's bytes into CastMessages for take(), which answers them and
 * keeps the state the accessors show. A LOAD starts m_fetch, and what the fetch reports later goes
 * to every connected sender as MEDIA_STATUS. All sending goes through send(), which drops
 * everything after goSilent().
 */
#include "FakeCastReceiver.h"

#include "DeviceNetwork.h"
#include "MdnsAnswers.h"
#include "MdnsMessage.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <memory>

namespace {

// There is at most one media receiver at a time, so its transport and session id are fixed.
constexpr char TransportId[] = "transport-fake-1";
constexpr char SessionId[] = "session-fake-1";
constexpr char ReceiverNamespace[] = "urn:x-cast:com.google.cast.receiver";
constexpr char MediaNamespace[] = "urn:x-cast:com.google.cast.media";
constexpr char HeartbeatNamespace[] = "urn:x-cast:com.google.cast.tp.heartbeat";
constexpr char ConnectionNamespace[] = "urn:x-cast:com.google.cast.tp.connection";

// Keeps what follows the last dot: "urn:x-cast:com.google.cast.media" gives "media"; with no dot
// lastIndexOf gives -1 and the whole name is kept.
QByteArray shortNamespace(const QByteArray &nameSpace)
{
    return nameSpace.sliced(nameSpace.lastIndexOf('.') + 1);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A key and a certificate that the device signed itself, as Cast devices have.
QSslConfiguration selfSigned(const QTemporaryDir &dir)
{
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // An unencrypted P-256 key (-nodes) and a certificate for it, valid two days, written into
    // dir; any failure stops the whole test.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                   "-subj", "/CN=Fake Cast", "-keyout", key, "-out", certificate});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        qFatal("FakeCastReceiver: openssl could not make a certificate");
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(readFile(certificate)));
    configuration.setPrivateKey(QSslKey(readFile(key), QSsl::Ec));
    // No certificate is asked of the senders that connect.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace

FakeCastReceiver::FakeCastReceiver(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_server.setSslConfiguration(selfSigned(m_certificateDir));
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &FakeCastReceiver::accept);

    // The listening socket and the mDNS socket are made while the guard lives, so both are on the
    // devices' side.
    DeviceNetwork::DeviceSide side;
    if (!m_server.listen(QHostAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress)), Port))
        qFatal("FakeCastReceiver: cannot listen: %s", qPrintable(m_server.errorString()));
    // Shared binding lets more than one socket on the devices' side bind the mDNS port.
    if (!m_mdns.bind(QHostAddress::AnyIPv4, Mdns::Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        qFatal("FakeCastReceiver: cannot bind the mDNS port: %s", qPrintable(m_mdns.errorString()));
    // Joined on v1, so multicast questions sent over the veth pair arrive here.
    m_mdns.joinMulticastGroup(QHostAddress(QString::fromLatin1(Mdns::MulticastGroup)),
                              QNetworkInterface::interfaceFromName(QString::fromLatin1(DeviceNetwork::DeviceCard)));
    connect(&m_mdns, &QUdpSocket::readyRead, this, &FakeCastReceiver::readQueries);

    // Statuses no request asked for carry requestId 0 and go to every sender.
    connect(&m_fetch, &DeviceFetch::soundArrived, this,
            [this] { sendToAll(TransportId, MediaNamespace, mediaStatus(0, QStringLiteral("PLAYING"))); });
    // ended() also comes when the server closes after the whole body, so a finished fetch is
    // reported as IDLE with ERROR too.
    connect(&m_fetch, &DeviceFetch::ended, this, [this] {
        sendToAll(TransportId, MediaNamespace, mediaStatus(0, QStringLiteral("IDLE"), QStringLiteral("ERROR")));
    });
}

// The connections go first, so that their ends tell this fake nothing while it is half gone.
FakeCastReceiver::~FakeCastReceiver()
{
    for (QSslSocket *socket : std::exchange(m_senders, {})) {
        socket->disconnect(this);
        delete socket;
    }
}

// A question from a port other than mDNS's own is answered to that port directly, as RFC 6762
// asks of every responder.
void FakeCastReceiver::readQueries()
{
    while (m_mdns.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_mdns.receiveDatagram();
        const QByteArray query = datagram.data();
        // Skips datagrams shorter than a DNS header, those with the response bit set in the third
        // byte, and any that never mention _googlecast.
        if (query.size() < 12 || (quint8(query[2]) & 0x80) || !query.contains("_googlecast"))
            continue;
        ++m_queriesHeard;
        if (!m_options.answersQueries || m_silent)
            continue;
        // The DNS id is the first two bytes, big-endian: 0x12, 0x34 gives 0x1234.
        const quint16 id = quint16(quint8(query[0]) << 8 | quint8(query[1]));
        const QByteArray answer = !m_options.mdnsAnswer.isEmpty()
            ? m_options.mdnsAnswer
            : MdnsAnswers::castDevice(id, m_options.name.toUtf8(), m_options.id,
                                      QHostAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress)).toIPv4Address(), Port);
        m_mdns.writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void FakeCastReceiver::accept()
{
    while (QTcpSocket *pending = m_server.nextPendingConnection()) {
        // QSslServer hands out its QSslSocket objects as QTcpSocket pointers.
        auto *socket = static_cast<QSslSocket *>(pending);
        ++m_connections;
        m_senders.append(socket);
        // Each connection gets its own reader, held by the lambda for as long as the connection
        // lasts.
        auto reader = std::make_shared<CastFrameReader>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, reader] {
            QList<CastMessage> messages;
            // The connection is aborted and none of that read's messages are taken.
            if (!reader->read(socket->readAll(), messages)) {
                socket->abort();
                return;
            }
            for (const CastMessage &message : messages)
                take(socket, message);
        });
        // Removed first so sendToAll() never writes to it; deleteLater because this runs in the
        // socket's own signal.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_senders.removeAll(socket);
            socket->deleteLater();
        });
    }
}

void FakeCastReceiver::send(QSslSocket *socket, const QByteArray &source, const QByteArray &nameSpace,
                            const QJsonObject &payload)
{
    if (m_silent)
        return;
    socket->write(CastFrames::encode({source, "sender-0", nameSpace, QJsonDocument(payload).toJson(QJsonDocument::Compact)}));
}

void FakeCastReceiver::sendToAll(const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload)
{
    for (QSslSocket *socket : m_senders)
        send(socket, source, nameSpace, payload);
}

QJsonObject FakeCastReceiver::receiverStatus(int requestId) const
{
    QJsonArray applications;
    // The application is listed only while it runs; take() accepts media messages only at its
    // transportId.
    if (m_appRunning)
        applications.append(QJsonObject{{"appId", "CC1AD845"},
                                        {"displayName", "Default Media Receiver"},
                                        {"sessionId", SessionId},
                                        {"transportId", TransportId}});
    return {{"type", "RECEIVER_STATUS"},
            {"requestId", requestId},
            {"status", QJsonObject{{"applications", applications},
                                   {"volume", QJsonObject{{"level", m_level}, {"muted", m_muted}}}}}};
}

QJsonObject FakeCastReceiver::mediaStatus(int requestId, const QString &playerState, const QString &idleReason) const
{
    // m_mediaSessionId is 0 until the first successful LOAD, which makes it 1.
    QJsonObject status{{"mediaSessionId", m_mediaSessionId}, {"playerState", playerState}};
    if (!idleReason.isEmpty())
        status.insert("idleReason", idleReason);
    return {{"type", "MEDIA_STATUS"}, {"requestId", requestId}, {"status", QJsonArray{status}}};
}

void FakeCastReceiver::take(QSslSocket *socket, const CastMessage &message)
{
    const QJsonObject payload = QJsonDocument::fromJson(message.payload).object();
    const QString type = payload.value("type").toString();
    const int requestId = payload.value("requestId").toInt();
    // Recorded before the silence check, so a silent fake still lists what it was sent, e.g.
    // "receiver/LAUNCH".
    m_messageTypes.append(shortNamespace(message.nameSpace) + '/' + type.toUtf8());
    if (m_silent)
        return;
    if (message.nameSpace == HeartbeatNamespace) {
        if (type == QLatin1String("PING"))
            send(socket, message.destinationId, HeartbeatNamespace, {{"type", "PONG"}});
        return;
    }
    if (message.nameSpace == ReceiverNamespace) {
        // A LAUNCH of any other appId changes nothing but is still answered with the status below.
        if (type == QLatin1String("LAUNCH") && payload.value("appId").toString() == QLatin1String("CC1AD845"))
            m_appRunning = true;
        else if (type == QLatin1String("STOP")) {
            m_appRunning = false;
            m_fetch.stop();
        } else if (type == QLatin1String("SET_VOLUME")) {
            const QJsonObject volume = payload.value("volume").toObject();
            if (volume.contains("level"))
                m_level = volume.value("level").toDouble();
            if (volume.contains("muted"))
                m_muted = volume.value("muted").toBool();
        }
        // Every receiver message, known or not, gets a RECEIVER_STATUS to all senders, carrying
        // the request's requestId.
        sendToAll("receiver-0", ReceiverNamespace, receiverStatus(requestId));
        return;
    }
    // Media messages for another destination, or sent while no receiver runs, go unanswered.
    if (message.nameSpace != MediaNamespace || message.destinationId != TransportId || !m_appRunning)
        return;
    if (type == QLatin1String("LOAD")) {
        const QJsonObject media = payload.value("media").toObject();
        m_loads.append(media);
        if (m_options.failsLoad) {
            send(socket, TransportId, MediaNamespace, {{"type", "LOAD_FAILED"}, {"requestId", requestId}});
            return;
        }
        ++m_mediaSessionId;
        send(socket, TransportId, MediaNamespace, mediaStatus(requestId, QStringLiteral("BUFFERING")));
        // start() stops an earlier fetch without ended(); PLAYING follows from soundArrived, ERROR
        // from ended.
        m_fetch.start(media.value("contentId").toString().toUtf8());
    } else if (type == QLatin1String("STOP")) {
        m_fetch.stop();
        // m_fetch.stop() emits nothing, so this CANCELLED status is the only one sent.
        send(socket, TransportId, MediaNamespace, mediaStatus(requestId, QStringLiteral("IDLE"), QStringLiteral("CANCELLED")));
    } else if (type == QLatin1String("GET_STATUS")) {
        // PLAYING as soon as a fetch socket exists, even before any body arrives.
        send(socket, TransportId, MediaNamespace, mediaStatus(requestId, m_fetch.isFetching() ? "PLAYING" : "IDLE"));
    }
}

void FakeCastReceiver::sendHugeFrame()
{
    QByteArray frame(4, '\0');
    frame[0] = 0x7f;  // about two GiB announced
    frame += QByteArray(64 * 1024, 'x');
    // Written straight to the sockets, not through send(), so it goes out even after goSilent().
    for (QSslSocket *socket : m_senders)
        socket->write(frame);
}

void FakeCastReceiver::goSilent()
{
    m_silent = true;
}

void FakeCastReceiver::closeMediaReceiver()
{
    m_appRunning = false;
    m_fetch.stop();
    // CLOSE first, then a status with no applications, since m_appRunning is already false.
    sendToAll(TransportId, ConnectionNamespace, {{"type", "CLOSE"}});
    sendToAll("receiver-0", ReceiverNamespace, receiverStatus(0));
}
