#pragma once

#include "CastMessage.h"
#include "DeviceFetch.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>
#include <QUdpSocket>

class QSslSocket;

// What a FakeCastReceiver does.
struct FakeCastReceiverOptions {
    QString name = QStringLiteral("Fake Cast");
    QByteArray id = "0123456789abcdef0123456789abcdef";
    bool answersQueries = true;
    bool failsLoad = false;  // answers LOAD with LOAD_FAILED
    // What it answers mDNS questions with instead of its own records, when not empty.
    QByteArray mdnsAnswer{};
};

// A Cast device on the devices' side of the test network (DeviceNetwork): it answers mDNS
// questions for _googlecast._tcp, takes TLS connections on port 8009 with a certificate of its
// own that no authority signed (made with openssl when the fake is made), speaks CastV2 (heartbeat,
// receiver, the default media receiver with LOAD, STOP and volume), and fetches the media it is
// told to load, counting what arrives, as a real device would.
class FakeCastReceiver : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 Port = 8009;

    using Options = FakeCastReceiverOptions;

    explicit FakeCastReceiver(Options options = {}, QObject *parent = nullptr);
    ~FakeCastReceiver() override;

    // Every connected sender gets a frame that announces far more than any Cast message may
    // hold, and the first 64 KiB of it.
    void sendHugeFrame();
    // It stops answering anything, heartbeats included, but keeps its connections open.
    void goSilent();
    // It ends the media receiver by itself, as when someone else takes the device over.
    void closeMediaReceiver();

    int queriesHeard() const { return m_queriesHeard; }
    int connections() const { return m_connections; }
    QList<QByteArray> messageTypes() const { return m_messageTypes; }  // "receiver/LAUNCH", "media/LOAD", ...
    QList<QJsonObject> loads() const { return m_loads; }               // the media of each LOAD
    double volumeLevel() const { return m_level; }
    bool isMuted() const { return m_muted; }
    bool mediaReceiverRuns() const { return m_appRunning; }
    DeviceFetch &fetch() { return m_fetch; }

private:
    void readQueries();
    void accept();
    void take(QSslSocket *socket, const CastMessage &message);
    void send(QSslSocket *socket, const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload);
    void sendToAll(const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload);
    QJsonObject receiverStatus(int requestId) const;
    QJsonObject mediaStatus(int requestId, const QString &playerState, const QString &idleReason = {}) const;

    const Options m_options;
    QTemporaryDir m_certificateDir;
    QSslServer m_server;
    QUdpSocket m_mdns;
    DeviceFetch m_fetch;
    QList<QSslSocket *> m_senders;
    bool m_silent = false;
    int m_queriesHeard = 0;
    int m_connections = 0;
    QList<QByteArray> m_messageTypes;
    QList<QJsonObject> m_loads;
    double m_level = 0.4;
    bool m_muted = false;
    bool m_appRunning = false;
    int m_mediaSessionId = 0;
};
