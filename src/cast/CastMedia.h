#pragma once

#include "StreamRequests.h"

#include <QByteArray>
#include <QString>

// A station as a device is asked to play it.
struct CastMedia {
    QByteArray link;         // as played here
    QString title;           // the station's name as shown
    QByteArray logoLink;     // the station's logo on the network; empty when it has none
    // The stream's type as its server sends it ("audio/mpeg"), empty when the player does not
    // know it yet: a device is only given the link as it is when its type is known.
    QByteArray contentType;
    StreamRequest request;   // what the stream's requests must carry
    bool isVideo = false;    // a TV channel or a camera, not a radio station

    bool operator==(const CastMedia &) const = default;
};
