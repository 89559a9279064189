#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// DNS messages as Cast devices send them in answer to an mDNS question, made byte by byte for
// the fake Cast device and for the tests of the answer reader.
namespace MdnsAnswers {

constexpr quint16 TypeA = 1;
constexpr quint16 TypePtr = 12;
constexpr quint16 TypeTxt = 16;
constexpr quint16 TypeSrv = 33;

// A name as labels ("a.b" -> 1 'a' 1 'b' 0).
QByteArray name(QByteArrayView dotted);

struct Record {
    QByteArray owner;  // in wire form: name(), or bytes of one's own (a compression pointer)
    quint16 type = TypePtr;
    QByteArray data;
    quint32 ttl = 120;
};

QByteArray srvData(quint16 port, QByteArrayView target);
QByteArray txtData(const QList<QByteArray> &strings);
QByteArray aData(quint32 ipv4);

// A response: the questions repeated (names in wire form), then the records.
QByteArray response(quint16 id, const QList<QByteArray> &questions, const QList<Record> &answers,
                    const QList<Record> &additional);

// What a Cast device named fn, with that id, at that address and port, answers.
QByteArray castDevice(quint16 id, QByteArrayView fn, QByteArrayView deviceId, quint32 ipv4, quint16 port);

} // namespace MdnsAnswers
