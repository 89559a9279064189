#pragma once

#include "CastDiscovery.h"
#include "CastMedia.h"
#include "DeviceNetwork.h"
#include "LoopbackHttpServer.h"

#include <QSignalSpy>
#include <QTest>

// What the tests of the targets share: stations on this computer's side of the test network
// and the devices as the search lists them.
namespace CastTestStation {

constexpr int WaitMs = 15000;

// Sound whose every byte follows the one before ('A' to 'T', again and again): a byte lost,
// doubled or slipped in breaks the run.
inline QByteArray countingSound(qsizetype size)
{
    QByteArray sound(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        sound[i] = char('A' + i % 20);
    return sound;
}

inline bool isCountingSound(const QByteArray &bytes)
{
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        const char expected = bytes[i - 1] == 'T' ? 'A' : char(bytes[i - 1] + 1);
        if (bytes[i] != expected)
            return false;
    }
    return !bytes.isEmpty() && bytes[0] >= 'A' && bytes[0] <= 'T';
}

// A whole answer.
inline LoopbackHttpServer::Reply answer(const QByteArray &body, const QByteArray &contentType, int status = 200)
{
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

// An endless MP3 station at 16 kB/s: the sound given, again and again.
inline LoopbackHttpServer::Reply endlessStation(const QByteArray &sound, const QByteArray &extraHeaders = {})
{
    LoopbackHttpServer::Reply reply;
    reply.contentType = "audio/mpeg";
    reply.mode = LoopbackHttpServer::Mode::Endless;
    reply.loopBody = sound;
    reply.bytesPerSecond = 16000;
    reply.extraHeaders = extraHeaders;
    return reply;
}

inline void serveStation(LoopbackHttpServer &server, const QByteArray &path)
{
    server.setReply(path, endlessStation(countingSound(2000)));
}

inline CastMedia media(const QByteArray &link, const QByteArray &contentType, const StreamRequest &request = {})
{
    CastMedia media;
    media.link = link;
    media.title = QStringLiteral("Jazz & Blues FM");
    media.logoLink = "http://logos.example/jazz.png";
    media.contentType = contentType;
    media.request = request;
    return media;
}

// The device at an address, as the search lists it when given the address by hand.
inline CastDevice deviceAt(const QString &address)
{
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.addByAddress(address);
    if (!found.wait(WaitMs))
        qFatal("the device at %s was not found", qPrintable(address));
    return found.first().first().value<CastDevice>();
}

} // namespace CastTestStation
