/*
 * Finds the IPv4 address of each usable network card, and asks the system's routing which local
 * address reaches a device. A card without an IPv4 address yields a null address and is left out.
 */
#include "LocalNetwork.h"

#include <QUdpSocket>

namespace LocalNetwork {

namespace {

QHostAddress firstIpv4(const QNetworkInterface &card)
{
    for (const QNetworkAddressEntry &entry : card.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    }
    return {};
}

} // namespace

QList<Card> multicastCards()
{
    QList<Card> cards;
    const auto needed = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanMulticast;
    for (const QNetworkInterface &card : QNetworkInterface::allInterfaces()) {
        if ((card.flags() & needed) != needed || card.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (const QHostAddress address = firstIpv4(card); !address.isNull())
            cards.append({card, address});
    }
    return cards;
}

QHostAddress cardAddress(int interfaceIndex)
{
    // An index that names no card gives an interface with no address entries, and so a null
    // address.
    return firstIpv4(QNetworkInterface::interfaceFromIndex(interfaceIndex));
}

// Connecting a datagram socket sends nothing: it only asks the system for the route, whose
// source address the socket then has.
QHostAddress addressTowards(const QHostAddress &device)
{
    QUdpSocket probe;
    probe.connectToHost(device, 9);
    // A datagram connect has nothing to wait for, so a zero wait is enough; on failure the result
    // is null.
    if (!probe.waitForConnected(0))
        return {};
    return probe.localAddress();
}

bool sameAddress(const QHostAddress &one, const QHostAddress &other)
{
    return one.isEqual(other, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace LocalNetwork
