#pragma once

#include "SsdpMessage.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

class QUdpSocket;

// Looks for media renderers with SSDP on every multicast card: an M-SEARCH goes out on each
// card now and every intervalMs, and the announcements that devices send by themselves
// (NOTIFY alive and byebye) are listened to on all of them. Nothing is sent or listened to
// before start() or after stop().
class SsdpSearch : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxWaitSeconds = 2;  // MX

    SsdpSearch(int intervalMs, QObject *parent = nullptr);
    ~SsdpSearch() override;

    void start();
    void stop();
    // Sends the search again on every card, the cards looked up afresh.
    void searchNow();

signals:
    // A message about a media renderer, from sender; localAddress is this computer's address on
    // the card it came in on. Only messages whose LOCATION names the sender's own address get
    // here, so that no one on the network can send the player's requests to another machine.
    void heard(const Ssdp::Message &message, const QHostAddress &sender, const QHostAddress &localAddress);

private:
    struct CardSocket;

    void listenForAnnouncements();
    void readSearchAnswers(QUdpSocket &socket, const QHostAddress &localAddress);
    void readAnnouncements();
    void take(const QByteArray &datagram, const QHostAddress &sender, const QHostAddress &localAddress);

    QTimer m_repeat;
    std::unique_ptr<QUdpSocket> m_listener;
    QList<int> m_joinedCards;  // interface indexes the listener joined the group on
    std::vector<std::unique_ptr<CardSocket>> m_searchSockets;
};
