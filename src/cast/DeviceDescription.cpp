/*
 * Reads a UPnP device description: DeviceXml parses the text, collectDevices lists the root device
 * and its embedded ones, rendererOf picks the one to drive, and serviceOf finds its services, each
 * link passing through resolvedLink. Links are resolved against URLBase or the location but must
 * stay plain http on the location's host. CleanDeviceName trims the name a device gives itself.
 */
#include "DeviceDescription.h"

#include "DeviceXml.h"

namespace {

constexpr QStringView AvTransportType = u"urn:schemas-upnp-org:service:AVTransport:";
constexpr QStringView RenderingControlType = u"urn:schemas-upnp-org:service:RenderingControl:";
constexpr QStringView ConnectionManagerType = u"urn:schemas-upnp-org:service:ConnectionManager:";

std::optional<QUrl> resolvedLink(const QString &link, const QUrl &base, const QUrl &location)
{
    if (link.isEmpty())
        return std::nullopt;
    const QUrl resolved = base.resolved(QUrl(link));
    if (!resolved.isValid() || resolved.scheme() != QLatin1String("http")
        || resolved.host().compare(location.host(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return resolved;
}

std::optional<UpnpService> serviceOf(const XmlElement &device, QStringView typePrefix, const QUrl &base,
                                     const QUrl &location)
{
    const XmlElement *list = device.child(u"serviceList");
    if (!list)
        return std::nullopt;
    for (const XmlElement &service : list->children) {
        const QString type = service.childText(u"serviceType");
        // The prefix leaves out the version, so any version matches; the first whose control link
        // resolves is taken, and one without a usable event link still counts, with an empty
        // eventUrl.
        if (service.name != QLatin1String("service") || !type.startsWith(typePrefix))
            continue;
        const std::optional<QUrl> control = resolvedLink(service.childText(u"controlURL"), base, location);
        if (!control)
            continue;
        return UpnpService{type.toUtf8(), *control,
                           resolvedLink(service.childText(u"eventSubURL"), base, location).value_or(QUrl())};
    }
    return std::nullopt;
}

// The root device, then its embedded devices, breadth first, each with the depth of nesting
// that the reader's own bounds allow.
void collectDevices(const XmlElement &device, std::vector<const XmlElement *> &devices)
{
    devices.push_back(&device);
    if (const XmlElement *list = device.child(u"deviceList")) {
        for (const XmlElement &embedded : list->children) {
            if (embedded.name == QLatin1String("device"))
                collectDevices(embedded, devices);
        }
    }
}

const XmlElement *rendererOf(const std::vector<const XmlElement *> &devices, const QUrl &base, const QUrl &location)
{
    // Two passes over the devices in the order collected: first a device typed MediaRenderer with
    // a reachable AVTransport, then any device with one.
    for (const XmlElement *device : devices) {
        if (device->childText(u"deviceType").startsWith(u"urn:schemas-upnp-org:device:MediaRenderer:")
            && serviceOf(*device, AvTransportType, base, location))
            return device;
    }
    for (const XmlElement *device : devices) {
        if (serviceOf(*device, AvTransportType, base, location))
            return device;
    }
    return nullptr;
}

} // namespace

std::optional<DeviceDescription> ReadDeviceDescription(QByteArrayView xml, const QUrl &location)
{
    const std::optional<XmlElement> root = DeviceXml::read(xml);
    if (!root || root->name != QLatin1String("root"))
        return std::nullopt;
    const XmlElement *rootDevice = root->child(u"device");
    if (!rootDevice)
        return std::nullopt;
    QUrl base = location;
    // A URLBase replaces the location as base only when it parses and is http.
    if (const QUrl urlBase(root->childText(u"URLBase")); urlBase.isValid() && urlBase.scheme() == QLatin1String("http"))
        base = urlBase;

    std::vector<const XmlElement *> devices;
    collectDevices(*rootDevice, devices);
    const XmlElement *renderer = rendererOf(devices, base, location);
    if (!renderer)
        return std::nullopt;
    DeviceDescription description;
    description.friendlyName = CleanDeviceName(renderer->childText(u"friendlyName"));
    description.udn = renderer->childText(u"UDN").toUtf8();
    // rendererOf returns only a device whose AVTransport resolves against the same base and
    // location, so this has a value.
    description.avTransport = *serviceOf(*renderer, AvTransportType, base, location);
    description.renderingControl = serviceOf(*renderer, RenderingControlType, base, location);
    description.connectionManager = serviceOf(*renderer, ConnectionManagerType, base, location);
    return description;
}

QString CleanDeviceName(QStringView name)
{
    QString clean;
    // blank marks a run of blanks waiting to become one space; it is set only once some text
    // exists, so leading blanks vanish, and the space is written only before a following
    // character, so trailing ones do too.
    bool blank = false;
    for (const QChar c : name) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            blank = !clean.isEmpty();
            continue;
        }
        // The limit counts the pending space: with 119 characters and a space waiting, 119 + 2 =
        // 121 > 120, so the name ends there rather than with a space. Sizes are in UTF-16 units.
        if (clean.size() + (blank ? 2 : 1) > MaxDeviceNameLength)
            break;
        if (blank)
            clean += u' ';
        blank = false;
        clean += c;
    }
    // A character of two halves cut at the limit is no character.
    if (!clean.isEmpty() && clean.back().isHighSurrogate())
        clean.chop(1);
    return clean;
}
