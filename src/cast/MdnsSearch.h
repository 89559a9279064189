#pragma once

#include "MdnsMessage.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QUdpSocket;

// Looks for Cast devices with one-shot mDNS queries: the question for _googlecast._tcp goes
// to the mDNS group on every multicast card, from a port of its own on each, now and every
// intervalMs; the devices answer that port directly. No mDNS daemon takes part.
class MdnsSearch : public QObject
{
    Q_OBJECT

public:

    MdnsSearch(int intervalMs, QObject *parent = nullptr);
    ~MdnsSearch() override;

    void start();
    void stop();
    void queryNow();
    // Asks one device directly, on its own mDNS port: for a network where multicast does not
    // pass. Its answer comes as any other.
    void queryDevice(const QHostAddress &device);

signals:
    void heard(const Mdns::CastAnnouncement &announcement, const QHostAddress &sender, const QHostAddress &localAddress);

private:
    struct CardSocket;

    CardSocket *openSocket(const QHostAddress &address);
    void readAnswers(CardSocket &card);

    QTimer m_repeat;
    std::vector<std::unique_ptr<CardSocket>> m_sockets;
    std::unique_ptr<CardSocket> m_directSocket;
};
