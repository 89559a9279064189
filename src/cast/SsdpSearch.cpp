/*
 * Finds renderers over SSDP in two ways that meet in take(). A socket bound on each
 * multicast-capable card sends the M-SEARCH and reads its answers. One shared listener on port
 * 1900 joins the group on each card to hear NOTIFY announcements. searchNow() runs on start() and
 * then on every timer tick, rebuilding the search sockets each time; stop() drops every socket.
 * Each message accepted is passed on through heard() with its sender and the local address it came
 * in on.
 */
#include "SsdpSearch.h"

#include "LocalNetwork.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>
#include <QUrl>

struct SsdpSearch::CardSocket {
    QUdpSocket socket;
    // The card's own address, reported with each answer as the local address.
    QHostAddress address;
};

namespace {

const QHostAddress Group(QString::fromLatin1(Ssdp::MulticastGroup));

bool isRendererType(const QByteArray &type)
{
    return type.startsWith("urn:schemas-upnp-org:device:MediaRenderer:");
}

} // namespace

SsdpSearch::SsdpSearch(int intervalMs, QObject *parent) : QObject(parent)
{
    m_repeat.setInterval(intervalMs);
    connect(&m_repeat, &QTimer::timeout, this, &SsdpSearch::searchNow);
}

SsdpSearch::~SsdpSearch() = default;

void SsdpSearch::start()
{
    // A second start() while running does nothing, so no extra search goes out.
    if (m_repeat.isActive())
        return;
    m_repeat.start();
    searchNow();
}

void SsdpSearch::stop()
{
    m_repeat.stop();
    m_listener.reset();
    m_joinedCards.clear();
    m_searchSockets.clear();
}

void SsdpSearch::searchNow()
{
    listenForAnnouncements();
    // Sockets from the previous round are closed, so answers to an older search are no longer
    // read.
    m_searchSockets.clear();
    const QByteArray search = Ssdp::searchRequest(MaxWaitSeconds);
    for (const LocalNetwork::Card &card : LocalNetwork::multicastCards()) {
        auto searcher = std::make_unique<CardSocket>();
        searcher->address = card.address;
        QUdpSocket &socket = searcher->socket;
        // Port 0 lets the system pick one; answers to the search come back to that port on this
        // card's address.
        if (!socket.bind(card.address, 0))
            continue;
        socket.setMulticastInterface(card.interface);
        socket.setSocketOption(QAbstractSocket::MulticastTtlOption, 4);
        connect(&socket, &QUdpSocket::readyRead, this,
                [this, &socket, address = card.address] { readSearchAnswers(socket, address); });
        // Datagrams get lost: the search goes out twice, as UPnP advises.
        for (int copy = 0; copy < 2; ++copy)
            socket.writeDatagram(search, Group, Ssdp::Port);
        m_searchSockets.push_back(std::move(searcher));
    }
}

// The port is shared with any other control point on this computer.
void SsdpSearch::listenForAnnouncements()
{
    if (!m_listener) {
        m_listener = std::make_unique<QUdpSocket>();
        // If the port cannot be bound, no announcements are heard; m_listener is reset so the next
        // searchNow() tries again.
        if (!m_listener->bind(QHostAddress::AnyIPv4, Ssdp::Port,
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            m_listener.reset();
            return;
        }
        connect(m_listener.get(), &QUdpSocket::readyRead, this, &SsdpSearch::readAnnouncements);
    }
    for (const LocalNetwork::Card &card : LocalNetwork::multicastCards()) {
        // Cards are remembered by interface index, so the group is joined once per card, and a
        // card that appears later is joined on a later search.
        if (!m_joinedCards.contains(card.interface.index()) && m_listener->joinMulticastGroup(Group, card.interface))
            m_joinedCards.append(card.interface.index());
    }
}

// Everything is read before anything is told, since whoever is told may stop the search and
// so close the socket.
void SsdpSearch::readSearchAnswers(QUdpSocket &socket, const QHostAddress &localAddress)
{
    QList<QNetworkDatagram> datagrams;
    while (socket.hasPendingDatagrams())
        datagrams.append(socket.receiveDatagram(Ssdp::MaxDatagramBytes + 1));
    // A copy, since the reference points into the connected lambda, which can be destroyed along
    // with its socket by whoever take() tells.
    const QHostAddress cardAddress = localAddress;
    for (const QNetworkDatagram &datagram : datagrams)
        take(datagram.data(), datagram.senderAddress(), cardAddress);
}

void SsdpSearch::readAnnouncements()
{
    QList<QNetworkDatagram> datagrams;
    while (m_listener && m_listener->hasPendingDatagrams())
        datagrams.append(m_listener->receiveDatagram(Ssdp::MaxDatagramBytes + 1));
    for (const QNetworkDatagram &datagram : datagrams) {
        QHostAddress localAddress = LocalNetwork::cardAddress(int(datagram.interfaceIndex()));
        if (localAddress.isNull())
            localAddress = LocalNetwork::addressTowards(datagram.senderAddress());
        take(datagram.data(), datagram.senderAddress(), localAddress);
    }
}

void SsdpSearch::take(const QByteArray &datagram, const QHostAddress &sender, const QHostAddress &localAddress)
{
    const std::optional<Ssdp::Message> message = Ssdp::read(datagram);
    // A datagram with no local address to report is dropped, as is anything read() rejects.
    if (!message || localAddress.isNull())
        return;
    // A byebye has no location to check, so it is passed on without the checks below.
    if (message->kind == Ssdp::Message::Kind::ByeBye) {
        emit heard(*message, sender, localAddress);
        return;
    }
    const QUrl location = QUrl::fromEncoded(message->location);
    // Other messages must be about a MediaRenderer of any version, with a plain http LOCATION
    // whose host is the sender itself, so a description on another machine is never followed.
    if (!isRendererType(message->type) || location.scheme() != QLatin1String("http")
        || !LocalNetwork::sameAddress(QHostAddress(location.host()), sender))
        return;
    emit heard(*message, sender, localAddress);
}
