/*
 * Runs one TLS connection to a Cast device, writing JSON messages as frames through
 * CastFrames::encode and reading them back through a CastFrameReader. Once the socket is
 * encrypted, a ping goes out every PingIntervalMs. m_silence is restarted by every frame received,
 * so a device silent for SilenceMs is dropped through endWith, which emits lost. Heartbeat PINGs
 * are answered here; other messages addressed to this sender or to "*" go out through received.
 * close ends the connection without emitting lost.
 */
#include "CastChannel.h"

#include "UserAgent.h"

#include <QJsonDocument>
#include <QSslSocket>

CastChannel::CastChannel(QObject *parent) : QObject(parent)
{
    m_ping.setInterval(PingIntervalMs);
    connect(&m_ping, &QTimer::timeout, this,
            [this] { send(ReceiverId, HeartbeatNamespace, {{QStringLiteral("type"), QStringLiteral("PING")}}); });
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // The same timer first bounds the handshake and later the silence between frames, so
        // m_open picks the words for the case.
        endWith(m_open ? tr("the device stopped answering") : tr("the device did not answer"));
    });
}

CastChannel::~CastChannel() = default;

void CastChannel::open(const QHostAddress &address, quint16 port)
{
    if (m_socket)
        return;
    // A fresh reader drops any partial frame left from an earlier connection.
    m_reader = CastFrameReader();
    m_socket = new QSslSocket(this);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_open = true;
        m_ping.start();
        m_silence.start(SilenceMs);
        // m_open is set before this because send writes only while it is true.
        connectTo(ReceiverId);
        emit opened();
    });
    connect(m_socket, &QSslSocket::readyRead, this, &CastChannel::readFrames);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] {
        endWith(m_open ? tr("the connection to the device broke: %1").arg(m_socket->errorString())
                       : tr("the device could not be reached: %1").arg(m_socket->errorString()));
    });
    m_silence.start(ConnectDeadlineMs);
    m_socket->connectToHostEncrypted(address.toString(), port);
}

void CastChannel::close()
{
    m_ping.stop();
    m_silence.stop();
    m_open = false;
    if (!m_socket)
        return;
    // The socket is cut from this object's slots first, so the error or disconnect that follows
    // neither calls endWith nor emits lost.
    m_socket->disconnect(this);
    // What was written still goes out before the connection closes.
    m_socket->disconnectFromHost();
    connect(m_socket, &QSslSocket::disconnected, m_socket, &QObject::deleteLater);
    // If the device never confirms the disconnect, the socket is still deleted after
    // ConnectDeadlineMs.
    QTimer::singleShot(ConnectDeadlineMs, m_socket, &QObject::deleteLater);
    m_socket = nullptr;
}

void CastChannel::endWith(const QString &why)
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    m_ping.stop();
    m_silence.stop();
    m_open = false;
    emit lost(why);
}

void CastChannel::connectTo(const QByteArray &destination)
{
    send(destination, ConnectionNamespace,
         {{QStringLiteral("type"), QStringLiteral("CONNECT")},
          {QStringLiteral("userAgent"), QString::fromLatin1(UserAgent())}});
}

int CastChannel::request(const QByteArray &destination, const char *nameSpace, QJsonObject payload)
{
    // Ids count up per channel from 1: the first request gets 1, the next 2.
    const int requestId = m_nextRequestId++;
    payload.insert(QStringLiteral("requestId"), requestId);
    send(destination, nameSpace, payload);
    return requestId;
}

void CastChannel::send(const QByteArray &destination, const char *nameSpace, const QJsonObject &payload)
{
    // Messages sent before the handshake or after the end are dropped without notice.
    if (!m_open)
        return;
    m_socket->write(CastFrames::encode(
        {SenderId, destination, nameSpace, QJsonDocument(payload).toJson(QJsonDocument::Compact)}));
}

void CastChannel::readFrames()
{
    QList<CastMessage> messages;
    if (!m_reader.read(m_socket->readAll(), messages)) {
        endWith(tr("the device sent something that is no Cast message"));
        return;
    }
    for (const CastMessage &message : messages) {
        take(message);
        // A slot on received may end the channel, and the rest of the batch is then dropped.
        if (!m_socket)
            return;
    }
}

void CastChannel::take(const CastMessage &message)
{
    // Any frame, even one for another destination, counts as a sign of life.
    m_silence.start(SilenceMs);
    if (message.binary || (message.destinationId != SenderId && message.destinationId != "*"))
        return;
    const QJsonObject payload = QJsonDocument::fromJson(message.payload).object();
    const QString type = payload.value(QStringLiteral("type")).toString();
    if (message.nameSpace == HeartbeatNamespace) {
        if (type == QLatin1String("PING"))
            send(message.sourceId, HeartbeatNamespace, {{QStringLiteral("type"), QStringLiteral("PONG")}});
        return;
    }
    emit received(message.sourceId, message.nameSpace, payload);
}
