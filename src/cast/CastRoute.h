#pragma once

#include "CastMedia.h"

#include <QByteArray>
#include <QList>

// What a device can fetch by itself.
struct CastAbilities {
    bool fetchesHttps = false;  // Cast devices do; DLNA renderers speak plain HTTP
    bool playsHls = false;      // Cast devices do
    // The content types the device says it plays; empty when it did not say.
    QList<QByteArray> acceptedTypes;
};

enum class CastRoute {
    Direct,  // the device is given the station's link as it is
    Relay,   // the player fetches the station and serves it to the device
};

// A device gets the link as it is only when it can surely play it that way: a link it can
// fetch (plain http, or https for a device that fetches it), nothing to send with the request,
// a known content type that the device accepts, and no playlist to read first. Everything else
// goes through the relay, which also reads ICY answers and takes the metadata out.
CastRoute CastRouteFor(const CastMedia &media, const CastAbilities &device);

// The content types of a renderer's sink protocols (ConnectionManager's GetProtocolInfo:
// "http-get:*:audio/mpeg:*,http-get:*:audio/mp4:DLNA.ORG_PN=AAC_ISO,..."), those it fetches
// over HTTP, at most MaxAcceptedTypes of them.
constexpr qsizetype MaxAcceptedTypes = 512;
QList<QByteArray> HttpContentTypesOf(QStringView sinkProtocols);

// A content type without its parameters, in lower case ("audio/mpeg").
QByteArray BareContentType(QByteArrayView contentType);

// The content types of HLS indexes, which a device either plays itself or not at all.
bool IsHlsContentType(QByteArrayView contentType);
