/*
 * Builds DNS response messages byte by byte in network order. Small helpers encode big-endian
 * integers, dotted names as length-prefixed labels, and the data parts of SRV, TXT and A records.
 * response lays out a header, the questions and the records. castDevice fills it with one device's
 * PTR answer and its SRV, TXT and A additional records.
 */
#include "MdnsAnswers.h"

#include <QtEndian>

namespace MdnsAnswers {

namespace {

// High byte first: 0x1234 appends 0x12 then 0x34.
void appendU16(QByteArray &out, quint16 value)
{
    out += char(value >> 8);
    out += char(value & 0xff);
}

// Two halves, high half first: 0x0A000001 appends 0A 00 00 01.
void appendU32(QByteArray &out, quint32 value)
{
    appendU16(out, quint16(value >> 16));
    appendU16(out, quint16(value & 0xffff));
}

// Layout of a record: owner as given, type, class field, TTL, 16-bit data length, data.
void appendRecord(QByteArray &out, const Record &record)
{
    out += record.owner;
    appendU16(out, record.type);
    appendU16(out, 0x8001);  // IN, cache-flush
    appendU32(out, record.ttl);
    appendU16(out, quint16(record.data.size()));
    out += record.data;
}

} // namespace

// Each label gets one length byte before it, and a zero byte ends the name: "x.local" gives 1 'x'
// 5 'local' 0. A trailing dot adds an empty label, so "a." gives 1 'a' 0 0.
QByteArray name(QByteArrayView dotted)
{
    QByteArray wire;
    for (const QByteArray &label : dotted.toByteArray().split('.')) {
        wire += char(label.size());
        wire += label;
    }
    return wire + '\0';
}

// Priority and weight are both zero; the target name is written uncompressed.
QByteArray srvData(quint16 port, QByteArrayView target)
{
    QByteArray data;
    appendU16(data, 0);
    appendU16(data, 0);
    appendU16(data, port);
    return data + name(target);
}

QByteArray txtData(const QList<QByteArray> &strings)
{
    QByteArray data;
    for (const QByteArray &string : strings)
        data += char(string.size()) + string;
    return data;
}

QByteArray aData(quint32 ipv4)
{
    QByteArray data;
    appendU32(data, ipv4);
    return data;
}

// The header counts come from the list sizes, and the authority count stays zero. Each question
// gets type PTR and class value 1.
QByteArray response(quint16 id, const QList<QByteArray> &questions, const QList<Record> &answers,
                    const QList<Record> &additional)
{
    QByteArray out;
    appendU16(out, id);
    appendU16(out, 0x8400);  // a response, authoritative
    appendU16(out, quint16(questions.size()));
    appendU16(out, quint16(answers.size()));
    appendU16(out, 0);
    appendU16(out, quint16(additional.size()));
    for (const QByteArray &question : questions) {
        out += question;
        appendU16(out, TypePtr);
        appendU16(out, 1);
    }
    for (const Record &record : answers)
        appendRecord(out, record);
    for (const Record &record : additional)
        appendRecord(out, record);
    return out;
}

// Names are built uncompressed: the answer points from the service to "Chromecast-<id>.<service>",
// and the SRV record points at "<id>.local", which the A record maps to ipv4.
QByteArray castDevice(quint16 id, QByteArrayView fn, QByteArrayView deviceId, quint32 ipv4, quint16 port)
{
    const QByteArray service = "_googlecast._tcp.local";
    const QByteArray instance = "Chromecast-" + deviceId.toByteArray() + '.' + service;
    const QByteArray host = deviceId.toByteArray() + ".local";
    return response(id, {name(service)}, {{name(service), TypePtr, name(instance)}},
                    {{name(instance), TypeSrv, srvData(port, host)},
                     {name(instance), TypeTxt, txtData({"id=" + deviceId.toByteArray(), "md=Fake Cast", "fn=" + fn.toByteArray()})},
                     {name(host), TypeA, aData(ipv4)}});
}

} // namespace MdnsAnswers
