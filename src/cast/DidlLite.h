#pragma once

#include "CastMedia.h"

#include <QByteArray>
#include <QString>

// The DIDL-Lite document that tells a renderer what it is given with SetAVTransportURI: the
// title, the logo as album art, a broadcast class, and one resource with the link the device
// fetches and the stream's real content type. A live stream has no length, which some
// renderers cannot take: the resource carries a long one, as other controllers do.
QString DidlLiteMetadata(const CastMedia &media, const QByteArray &link, const QByteArray &contentType);
