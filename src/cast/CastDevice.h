#pragma once

#include "DeviceDescription.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMetaType>
#include <QString>
#include <QUrl>

// A device on the network that can play a station.
struct CastDevice {
    enum class Kind {
        Renderer,    // a DLNA/UPnP media renderer
        Chromecast,  // a Cast device
    };

    Kind kind = Kind::Renderer;
    // The same for a device whichever way it was found: a renderer's UDN, a Cast device's id.
    QByteArray id;
    QString name;
    QHostAddress address;
    quint16 port = 0;  // a Cast device's control port; a renderer's description port
    // This computer's address on the network the device was found on: the relay serves there,
    // and a renderer sends its events there.
    QHostAddress localAddress;
    bool addedByHand = false;  // "Add a device by address", kept until removed

    // A renderer's description and where it came from.
    QUrl location;
    DeviceDescription description;

    bool operator==(const CastDevice &other) const
    {
        return kind == other.kind && id == other.id && name == other.name && address == other.address
            && port == other.port && localAddress == other.localAddress && location == other.location;
    }
};

Q_DECLARE_METATYPE(CastDevice)
