#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

// Where one UPnP service of a device takes its actions and its event subscriptions.
struct UpnpService {
    QByteArray type;  // "urn:schemas-upnp-org:service:AVTransport:1"
    QUrl controlUrl;
    QUrl eventUrl;    // empty when the device offers no events
};

// What the player needs of a media renderer's description.
struct DeviceDescription {
    QString friendlyName;
    QByteArray udn;  // "uuid:..."
    UpnpService avTransport;
    std::optional<UpnpService> renderingControl;
    std::optional<UpnpService> connectionManager;
};

// Reads the description a renderer serves at its LOCATION. The renderer is the root device or,
// as some boxes describe themselves, one of its embedded devices: the first one of type
// MediaRenderer, or else the first that has an AVTransport. Links are resolved against
// URLBase when it is given, else against the location; a link that resolves to anything but
// plain http on the location's own host is not taken, so that a description cannot send the
// player's requests to another machine. Nothing when the text is no description (see
// DeviceXml for what is refused) or names no AVTransport that can be reached.
std::optional<DeviceDescription> ReadDeviceDescription(QByteArrayView xml, const QUrl &location);

// A name a device gives itself, made fit for a menu: control characters become spaces, runs of
// blanks one, at most MaxDeviceNameLength characters.
constexpr qsizetype MaxDeviceNameLength = 120;
QString CleanDeviceName(QStringView name);
