#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>

// The network cards devices are looked for on, and this computer's address towards a device.
namespace LocalNetwork {

struct Card {
    QNetworkInterface interface;
    QHostAddress address;  // its first IPv4 address
};

// Every card that is up, running and able to multicast, with an IPv4 address, but not the
// loopback: a search goes out on each of them, so that a device on any network the computer
// is on is found, not only one on the network of the default route.
QList<Card> multicastCards();

// The IPv4 address of the card with that index; null when there is none.
QHostAddress cardAddress(int interfaceIndex);

// The address this computer sends from to reach the device, as the system's routing chooses
// it; null when the device cannot be reached.
QHostAddress addressTowards(const QHostAddress &device);

// Whether two addresses are the same IPv4 address, one of them perhaps written as IPv6.
bool sameAddress(const QHostAddress &one, const QHostAddress &other);

} // namespace LocalNetwork
