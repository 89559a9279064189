#pragma once

#include "CastMessage.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

class QSslSocket;

// The connection to a Cast device: TLS to its control port (the device's certificate is its
// own, signed by no authority, so it is not checked), CastV2 frames both ways, the virtual
// connection to the device's receiver and the heartbeat that keeps it. A device that says
// nothing for SilenceMs, not even PONG, has gone.
class CastChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr char ConnectionNamespace[] = "urn:x-cast:com.google.cast.tp.connection";
    static constexpr char HeartbeatNamespace[] = "urn:x-cast:com.google.cast.tp.heartbeat";
    static constexpr char ReceiverNamespace[] = "urn:x-cast:com.google.cast.receiver";
    static constexpr char MediaNamespace[] = "urn:x-cast:com.google.cast.media";
    static constexpr char SenderId[] = "sender-0";
    static constexpr char ReceiverId[] = "receiver-0";

    static constexpr int ConnectDeadlineMs = 10 * 1000;
    static constexpr int PingIntervalMs = 5 * 1000;
    static constexpr int SilenceMs = 3 * PingIntervalMs;

    explicit CastChannel(QObject *parent = nullptr);
    ~CastChannel() override;

    // Connects, unless connected or connecting; opened() follows, or lost().
    void open(const QHostAddress &address, quint16 port);
    void close();
    bool isOpen() const { return m_open; }

    // A virtual connection to a receiver or an application's transport.
    void connectTo(const QByteArray &destination);
    // A JSON message from this sender; requests get the next requestId, which is returned.
    int request(const QByteArray &destination, const char *nameSpace, QJsonObject payload);

signals:
    void opened();
    void received(const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload);
    // Why the connection is over, in plain words.
    void lost(const QString &why);

private:
    void send(const QByteArray &destination, const char *nameSpace, const QJsonObject &payload);
    void readFrames();
    void take(const CastMessage &message);
    void endWith(const QString &why);

    QSslSocket *m_socket = nullptr;
    CastFrameReader m_reader;
    QTimer m_ping;
    QTimer m_silence;
    bool m_open = false;
    int m_nextRequestId = 1;
};
