#pragma once

#include "DeviceDescription.h"
#include "RendererEvent.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class DeviceHttpServer;
class QNetworkAccessManager;

// A renderer's events (GENA): the player subscribes to the services that offer them, giving
// its own address on the device's network to send them to, renews each subscription before it
// runs out and ends them when told. What the events say comes as changed().
class RendererEvents : public QObject
{
    Q_OBJECT

public:
    // Asked for; the device may give less, and the subscription is renewed at half of it.
    static constexpr int SubscriptionSeconds = 1800;
    static constexpr qint64 MaxEventBytes = 64 * 1024;

    RendererEvents(QNetworkAccessManager &network, const QHostAddress &device, const QHostAddress &localAddress,
                   QObject *parent = nullptr);
    ~RendererEvents() override;

    // subscribed() tells whether the device took any of them.
    void subscribe(const QList<UpnpService> &services);
    // Tells the device, and takes no more events.
    void unsubscribe();

signals:
    void subscribed(bool any);
    // A subscription could not be renewed: events may stop coming.
    void lost();
    void changed(const RendererChange &change);

private:
    struct Subscription;

    void subscribeNext(QList<UpnpService> services, bool any);
    void renew(Subscription &subscription);
    void takeEvent(const QByteArray &body);

    QNetworkAccessManager &m_network;
    const QHostAddress m_localAddress;
    DeviceHttpServer *m_server;
    QByteArray m_path;
    std::vector<std::unique_ptr<Subscription>> m_subscriptions;
    bool m_active = false;  // between subscribe() and unsubscribe()
    quint64 m_round = 0;  // a new subscribe() or unsubscribe() drops the answers to the one before
};
