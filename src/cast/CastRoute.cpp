/*
 * Chooses how a device gets a station: its link as it is, or through the relay. It also reads
 * content types: a type without its parameters, the HTTP types in a renderer's sink protocols, and
 * whether a type is an HLS index.
 */
#include "CastRoute.h"

#include "PlaylistFile.h"

#include <QUrl>

namespace {

bool accepts(const CastAbilities &device, const QByteArray &type)
{
    if (device.acceptedTypes.isEmpty())
        return true;
    const QByteArray family = type.first(qMax<qsizetype>(0, type.indexOf('/'))) + "/*";
    for (const QByteArray &accepted : device.acceptedTypes) {
        const QByteArray bare = BareContentType(accepted);
        if (bare == "*" || bare == "*/*" || bare == type || bare == family)
            return true;
    }
    return false;
}

bool fetchable(const CastMedia &media, const CastAbilities &device)
{
    const QByteArray scheme = QUrl::fromEncoded(media.link).scheme().toLatin1();
    return scheme == "http" || (scheme == "https" && device.fetchesHttps);
}

} // namespace

QByteArray BareContentType(QByteArrayView contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.first(semicolon)).trimmed().toByteArray().toLower();
}

QList<QByteArray> HttpContentTypesOf(QStringView sinkProtocols)
{
    QList<QByteArray> types;
    // "http-get:*:audio/mpeg:*" yields "audio/mpeg". Entries with another protocol or without
    // exactly four fields are skipped, and each type is kept once.
    for (const QStringView protocol : sinkProtocols.split(u',')) {
        const QList<QStringView> fields = protocol.trimmed().split(u':');
        if (fields.size() != 4 || fields[0] != u"http-get")
            continue;
        const QByteArray type = BareContentType(fields[2].toUtf8());
        if (!type.isEmpty() && !types.contains(type))
            types.append(type);
        if (types.size() == MaxAcceptedTypes)
            break;
    }
    return types;
}

bool IsHlsContentType(QByteArrayView contentType)
{
    const QByteArray type = BareContentType(contentType);
    return type == "application/vnd.apple.mpegurl" || type == "application/x-mpegurl";
}

CastRoute CastRouteFor(const CastMedia &media, const CastAbilities &device)
{
    const QByteArray type = BareContentType(media.contentType);
    // Any doubt sends the station through the relay: a scheme the device cannot fetch, request
    // headers to send, an unknown type, or a type the device refuses.
    if (!fetchable(media, device) || !media.request.isEmpty() || type.isEmpty() || !accepts(device, type))
        return CastRoute::Relay;
    if (IsHlsContentType(type))
        return device.playsHls ? CastRoute::Direct : CastRoute::Relay;
    const QString path = QUrl::fromEncoded(media.link).path();
    // A playlist is recognised by its type or by the name in the link's path, and must be read by
    // the relay first.
    if (PlaylistFormatOfContentType(type) || PlaylistFormatOfName(path))
        return CastRoute::Relay;
    return CastRoute::Direct;
}
