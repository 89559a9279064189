/*
 * Subscribes a renderer's services to GENA events one after another. Each accepted subscription is
 * kept with its SID and a single-shot renewal timer. NOTIFY bodies are received on a small HTTP
 * server bound to the local address. Answers that arrive after a newer subscribe() or
 * unsubscribe() are recognised by m_round and dropped, and events that arrive while m_active is
 * false are ignored. Parsed changes leave as changed(), a failed renewal as lost().
 */
#include "RendererEvents.h"

#include "DeviceHttpServer.h"
#include "DeviceRequest.h"

#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTcpSocket>

struct RendererEvents::Subscription {
    UpnpService service;
    QByteArray sid;
    // Single-shot; it fires at half the granted timeout and calls renew() for this subscription.
    QTimer renewal;
};

namespace {

// "Second-1800"; "infinite" and anything unreadable count as the time asked for.
int secondsOf(const QByteArray &timeout)
{
    bool ok = false;
    // Second-1800 gives 1800, Second-60 gives 60, Second-3600 is held to 1800, and Second-0 or
    // "infinite" (no "Second-" prefix, so ok stays false) gives 1800.
    const int seconds = timeout.startsWith("Second-") ? timeout.sliced(7).toInt(&ok) : 0;
    return ok && seconds > 0 ? qMin(seconds, RendererEvents::SubscriptionSeconds) : RendererEvents::SubscriptionSeconds;
}

} // namespace

RendererEvents::RendererEvents(QNetworkAccessManager &network, const QHostAddress &device,
                               const QHostAddress &localAddress, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_localAddress(localAddress)
    , m_server(new DeviceHttpServer(
          device, MaxEventBytes,
          [this](QTcpSocket *socket, const HttpRequestHead &head, const QByteArray &body) {
              // Any other method or path gets 404, and its body is never read as an event.
              if (head.method() != "NOTIFY" || head.target() != m_path) {
                  DeviceHttpServer::answer(socket, "404 Not Found");
                  return;
              }
              // The device is answered before the body is read, so a body that does not parse
              // still gets 200.
              DeviceHttpServer::answer(socket, "200 OK");
              takeEvent(body);
          },
          this))
{
    // 128 random bits make the callback path, so a NOTIFY must carry the path handed out in a
    // CALLBACK header to reach takeEvent().
    quint64 words[2];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    m_path = "/events/" + QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

RendererEvents::~RendererEvents() = default;

void RendererEvents::subscribe(const QList<UpnpService> &services)
{
    // Earlier subscriptions are ended first, which also bumps m_round so their pending answers are
    // dropped.
    unsubscribe();
    m_active = true;
    // The server is started on the first subscribe() and stays listening across later calls,
    // unsubscribe() included.
    if (!m_server->isListening() && !m_server->listen(m_localAddress)) {
        emit subscribed(false);
        return;
    }
    subscribeNext(services, false);
}

void RendererEvents::subscribeNext(QList<UpnpService> services, bool any)
{
    if (services.isEmpty()) {
        emit subscribed(any);
        return;
    }
    // Services are handled one at a time, each request sent only after the previous answer, with
    // the shrinking list carried by value; any records whether at least one was accepted.
    const UpnpService service = services.takeFirst();
    // A service without an event URL is skipped, not counted as refused.
    if (service.eventUrl.isEmpty()) {
        subscribeNext(services, any);
        return;
    }
    DeviceRequest request;
    request.method = "SUBSCRIBE";
    request.url = service.eventUrl;
    request.headers = {
        {"CALLBACK", "<http://" + m_localAddress.toString().toLatin1() + ':' + QByteArray::number(m_server->port())
                         + m_path + '>'},
        {"NT", "upnp:event"},
        {"TIMEOUT", "Second-" + QByteArray::number(SubscriptionSeconds)},
    };
    // The round at send time: an answer from before a later subscribe() or unsubscribe() stops
    // here, and the rest of the list with it.
    const quint64 round = m_round;
    SendDeviceRequest(m_network, request, this, [=, this](const DeviceReply &reply) {
        if (round != m_round)
            return;
        const QByteArray sid = reply.header("SID");
        if (reply.status == 200 && !sid.isEmpty()) {
            auto subscription = std::make_unique<Subscription>();
            subscription->service = service;
            subscription->sid = sid;
            subscription->renewal.setSingleShot(true);
            Subscription *taken = subscription.get();
            // The raw pointer stays valid while the unique_ptr is in m_subscriptions; clear()
            // destroys the timer along with it, so it cannot fire afterwards.
            connect(&taken->renewal, &QTimer::timeout, this, [this, taken] { renew(*taken); });
            // Renewal comes at half the granted time: a granted Second-1800 gives 1800 * 500 =
            // 900000 ms, fifteen minutes.
            taken->renewal.start(secondsOf(reply.header("TIMEOUT")) * 500);
            m_subscriptions.push_back(std::move(subscription));
        }
        subscribeNext(services, any || (reply.status == 200 && !sid.isEmpty()));
    });
}

void RendererEvents::renew(Subscription &subscription)
{
    DeviceRequest request;
    request.method = "SUBSCRIBE";
    request.url = subscription.service.eventUrl;
    request.headers = {{"SID", subscription.sid}, {"TIMEOUT", "Second-" + QByteArray::number(SubscriptionSeconds)}};
    const quint64 round = m_round;
    Subscription *renewed = &subscription;
    SendDeviceRequest(m_network, request, this, [=, this](const DeviceReply &reply) {
        if (round != m_round)
            return;
        // A refused renewal does not restart the timer, so that subscription is not tried again.
        if (reply.status != 200) {
            emit lost();
            return;
        }
        renewed->renewal.start(secondsOf(reply.header("TIMEOUT")) * 500);
    });
}

void RendererEvents::unsubscribe()
{
    // Bumping the round first makes every pending subscribe or renew answer return without
    // touching m_subscriptions.
    ++m_round;
    m_active = false;
    for (const std::unique_ptr<Subscription> &subscription : m_subscriptions) {
        DeviceRequest request;
        request.method = "UNSUBSCRIBE";
        request.url = subscription->service.eventUrl;
        request.headers = {{"SID", subscription->sid}};
        // UNSUBSCRIBE answers are neither waited for nor checked.
        SendDeviceRequest(m_network, request, this, [](const DeviceReply &) {});
    }
    m_subscriptions.clear();
}

// The device sends the first event of a subscription as soon as it has answered it, which may
// be before its answer is read here: an event is taken by its path, which only the device
// was told, not by its subscription id.
void RendererEvents::takeEvent(const QByteArray &body)
{
    // Events that come before subscribe() or after unsubscribe() are dropped, though the server
    // still answers them.
    if (!m_active)
        return;
    // An unreadable message, or one with none of the followed variables, emits nothing.
    if (const std::optional<RendererChange> change = ReadRendererEvent(body); change && !change->isEmpty())
        emit changed(*change);
}
