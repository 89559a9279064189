#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Multicast DNS as Cast devices answer it: one PTR question for their service, answered with
// PTR, SRV, TXT and A records. The player asks from a port of its own (not 5353), so that the
// devices answer it directly and no mDNS daemon is needed on this side.
namespace Mdns {

constexpr char MulticastGroup[] = "224.0.0.251";
constexpr quint16 Port = 5353;
constexpr char CastService[] = "_googlecast._tcp.local";
// Bounds of what is read from an answer: a DNS message over UDP, the records in it, and the
// compression pointers followed while reading one name.
constexpr qsizetype MaxMessageBytes = 9000;
constexpr int MaxRecords = 256;
constexpr int MaxPointerJumps = 32;

// One device as an answer describes it.
struct CastAnnouncement {
    QByteArray instance;  // the service instance's full name, which the records share
    QString name;         // TXT "fn", the name the user gave the device
    QByteArray id;        // TXT "id"
    QByteArray host;      // SRV target
    quint16 port = 0;     // SRV port
    quint32 ipv4 = 0;     // the host's A record, 0 when none came
    quint32 ttlSeconds = 0;  // the least of the records' times to live
};

// The question, with the bit that asks for a unicast answer.
QByteArray castQuery();

// Every Cast service instance that the message's records tell of, whatever of it they tell. A message
// that is not a response, is cut short, or whose names point in circles gives what was read
// before the fault; nothing is read past MaxRecords.
QList<CastAnnouncement> readCastAnnouncements(QByteArrayView message);

} // namespace Mdns
