#pragma once

#include "LoopbackHttpServer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The answers of the directories' servers, written by hand in the shapes their documentation
// gives: a dozen radio stations of /json/stations/search, and the TV lists' streams.json,
// channels.json and blocklist.json. Links point at STREAMPORT on 127.0.0.1, which a test
// replaces with the port of its stream server.
inline QByteArray DirectoryFixture(const char *name, const QByteArray &streamPort = "9")
{
    QFile file(QStringLiteral(QUILLO_DIRECTORY_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll().replace("STREAMPORT", streamPort);
}

// A directory server's answer: the body as JSON.
inline LoopbackHttpServer::Reply JsonReply(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    reply.contentType = "application/json";
    return reply;
}
