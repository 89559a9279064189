/*
 * Builds the DIDL-Lite item for SetAVTransportURI by joining strings. Every value from the media,
 * the link and the content type is escaped through DeviceXml::escaped first.
 */
#include "DidlLite.h"

#include "DeviceXml.h"

namespace {

// The bytes are decoded as UTF-8 before escaping.
QString escaped(const QByteArray &bytes)
{
    return DeviceXml::escaped(QString::fromUtf8(bytes));
}

bool isNetworkLink(const QByteArray &link)
{
    return link.startsWith("http://") || link.startsWith("https://");
}

} // namespace

QString DidlLiteMetadata(const CastMedia &media, const QByteArray &link, const QByteArray &contentType)
{
    QString didl = QStringLiteral(
        "<DIDL-Lite xmlns=\"urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:upnp=\"urn:schemas-upnp-org:metadata-1-0/upnp/\">"
        "<item id=\"0\" parentID=\"-1\" restricted=\"1\">");
    didl += QStringLiteral("<dc:title>%1</dc:title>").arg(DeviceXml::escaped(media.title));
    didl += media.isVideo ? QStringLiteral("<upnp:class>object.item.videoItem.videoBroadcast</upnp:class>")
                          : QStringLiteral("<upnp:class>object.item.audioItem.audioBroadcast</upnp:class>");
    // Only an http or https logo link is given as album art; any other link is left out.
    if (isNetworkLink(media.logoLink))
        didl += QStringLiteral("<upnp:albumArtURI>%1</upnp:albumArtURI>").arg(escaped(media.logoLink));
    // With a content type of audio/mpeg, protocolInfo reads http-get:*:audio/mpeg:*.
    didl += QStringLiteral("<res protocolInfo=\"http-get:*:%1:*\" duration=\"99:59:59.000\">%2</res>")
                .arg(escaped(contentType), escaped(link));
    didl += QStringLiteral("</item></DIDL-Lite>");
    return didl;
}
