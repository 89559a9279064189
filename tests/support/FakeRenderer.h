#pragma once

#include "DeviceFetch.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUdpSocket>

class QTcpSocket;

// What a FakeRenderer serves as its description.
enum class FakeRendererDescriptionFault {
    None,
    Huge,       // a description of several MiB
    Endless,    // an answer without length that never ends
    Entities,   // entities declared in a document type that grow into gigabytes
    Malformed,  // a description cut off in the middle of a tag
};

// What a FakeRenderer does.
struct FakeRendererOptions {
    QString name = QStringLiteral("Fake Renderer");
    QByteArray udn = "uuid:5f9ec1b3-ed59-4e2b-9a3e-000000000001";
    bool answersSearch = true;
    bool offersEvents = true;
    int maxAgeSeconds = 1800;
    // Takes every command and says it plays, but never fetches anything.
    bool standby = false;
    // GetTransportInfo keeps saying PLAYING once it played: only its events tell more.
    bool staleTransportInfo = false;
    // A UPnP error code SetAVTransportURI answers with; 0 for none.
    int setUriFault = 0;
    QList<QByteArray> sinkTypes{"audio/mpeg", "audio/aac", "audio/aacp"};
    // Answers each action only this long after it came, as a busy renderer does.
    int actionAnswerDelayMs = 0;
    FakeRendererDescriptionFault descriptionFault = FakeRendererDescriptionFault::None;
};

// A DLNA media renderer on the devices' side of the test network (DeviceNetwork): it answers
// SSDP searches and announces itself, serves its description, takes AVTransport and
// RenderingControl actions, sends GENA events when subscribed, and fetches the link it is told
// to play, counting what arrives, as a real renderer would. A test gives it the faults of real
// renderers and of unfriendly ones.
class FakeRenderer : public QObject
{
    Q_OBJECT

public:
    using DescriptionFault = FakeRendererDescriptionFault;
    using Options = FakeRendererOptions;

    explicit FakeRenderer(Options options = {}, QObject *parent = nullptr);
    ~FakeRenderer() override;

    QByteArray location() const;  // its description's link
    const QByteArray &udn() const { return m_options.udn; }

    void announceAlive();
    void announceByeBye();
    // The renderer stops playing by itself, as when its own remote control is used.
    void stopByItself();
    // It lets go of the stream but goes on saying it plays, as a renderer whose decoder gave up.
    void dropStreamSilently();
    // It leaves the network at once: every socket closes, nothing more is answered.
    void vanish();

    // What it was asked and what it did.
    int searchesHeard() const { return m_searchesHeard; }
    int descriptionRequests() const { return m_descriptionRequests; }
    QList<QByteArray> actions() const { return m_actions; }
    // The most actions it was ever given before it had answered them.
    int mostActionsAtOnce() const { return m_mostActionsAtOnce; }
    QHash<QString, QString> argumentsOf(const QByteArray &action) const { return m_arguments.value(action); }
    const QString &transportState() const { return m_state; }
    int volume() const { return m_volume; }
    bool isMuted() const { return m_muted; }
    int subscriptions() const { return m_subscriptions.size(); }
    int eventsSent() const { return m_eventsSent; }
    DeviceFetch &fetch() { return m_fetch; }

private:
    struct Subscription {
        QByteArray sid;
        QByteArray callback;
        int sequence = 0;
    };

    void readSsdp();
    void sendNotify(const QByteArray &nts);
    void serve(QTcpSocket *socket, const QByteArray &method, const QByteArray &target, const QByteArray &callback,
               const QByteArray &body);
    void serveDescription(QTcpSocket *socket);
    void serveAction(QTcpSocket *socket, const QByteArray &serviceType, const QByteArray &body);
    QByteArray performAction(const QByteArray &action, const QHash<QString, QString> &arguments, int &fault);
    void setState(const QString &state, const QString &status = QStringLiteral("OK"));
    void sendEvent(Subscription &subscription);
    QByteArray description() const;

    const Options m_options;
    QTcpServer m_http;
    QUdpSocket m_ssdp;
    DeviceFetch m_fetch;
    bool m_gone = false;
    int m_searchesHeard = 0;
    int m_descriptionRequests = 0;
    QList<QByteArray> m_actions;
    int m_actionsOpen = 0;
    int m_mostActionsAtOnce = 0;
    QHash<QByteArray, QHash<QString, QString>> m_arguments;
    QString m_uri;
    QString m_state = QStringLiteral("NO_MEDIA_PRESENT");
    QString m_status = QStringLiteral("OK");
    bool m_played = false;
    int m_volume = 30;
    bool m_muted = false;
    QList<Subscription> m_subscriptions;
    int m_eventsSent = 0;
};
