/*
 * Sends the Cast question from one socket per multicast card, each bound to the card's address,
 * and reads the answers sent back to it. queryNow replaces the per-card sockets on each round. The
 * direct socket is opened once and outlives stop. Each announcement read goes out through heard,
 * together with the local address it came in on.
 */
#include "MdnsSearch.h"

#include "LocalNetwork.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

struct MdnsSearch::CardSocket {
    QUdpSocket socket;
    QHostAddress address;  // null for the socket of direct questions
};

MdnsSearch::MdnsSearch(int intervalMs, QObject *parent) : QObject(parent)
{
    m_repeat.setInterval(intervalMs);
    connect(&m_repeat, &QTimer::timeout, this, &MdnsSearch::queryNow);
}

MdnsSearch::~MdnsSearch() = default;

void MdnsSearch::start()
{
    // A second start while the search runs sends no extra question.
    if (m_repeat.isActive())
        return;
    m_repeat.start();
    queryNow();
}

void MdnsSearch::stop()
{
    m_repeat.stop();
    m_sockets.clear();
}

MdnsSearch::CardSocket *MdnsSearch::openSocket(const QHostAddress &address)
{
    auto card = std::make_unique<CardSocket>();
    card->address = address;
    // Port 0 lets the system pick a free port, and devices answer to that port.
    if (!card->socket.bind(address.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : address, 0))
        return nullptr;
    CardSocket *opened = card.get();
    connect(&opened->socket, &QUdpSocket::readyRead, this, [this, opened] { readAnswers(*opened); });
    if (address.isNull())
        m_directSocket = std::move(card);
    else
        m_sockets.push_back(std::move(card));
    return opened;
}

void MdnsSearch::queryNow()
{
    // Closing the last round's sockets drops any of its answers not yet read.
    m_sockets.clear();
    const QByteArray query = Mdns::castQuery();
    const QHostAddress group(QString::fromLatin1(Mdns::MulticastGroup));
    for (const LocalNetwork::Card &card : LocalNetwork::multicastCards()) {
        CardSocket *opened = openSocket(card.address);
        if (!opened)
            continue;
        opened->socket.setMulticastInterface(card.interface);
        // Responders drop mDNS messages that did not come with this time to live.
        opened->socket.setSocketOption(QAbstractSocket::MulticastTtlOption, 255);
        opened->socket.writeDatagram(query, group, Mdns::Port);
    }
}

void MdnsSearch::queryDevice(const QHostAddress &device)
{
    CardSocket *direct = m_directSocket ? m_directSocket.get() : openSocket({});
    if (direct)
        direct->socket.writeDatagram(Mdns::castQuery(), device, Mdns::Port);
}

// Everything is read before anything is told, since whoever is told may stop the search and
// so close the socket.
void MdnsSearch::readAnswers(CardSocket &card)
{
    QList<QNetworkDatagram> datagrams;
    while (card.socket.hasPendingDatagrams())
        datagrams.append(card.socket.receiveDatagram(Mdns::MaxMessageBytes + 1));
    // Copied, since the card may be destroyed during emit.
    const QHostAddress cardAddress = card.address;
    for (const QNetworkDatagram &datagram : datagrams) {
        // The direct socket is bound to every address, so routing names the local one. A sender it
        // cannot reach is skipped.
        const QHostAddress localAddress =
            cardAddress.isNull() ? LocalNetwork::addressTowards(datagram.senderAddress()) : cardAddress;
        if (localAddress.isNull())
            continue;
        for (const Mdns::CastAnnouncement &announcement : Mdns::readCastAnnouncements(datagram.data()))
            emit heard(announcement, datagram.senderAddress(), localAddress);
    }
}
