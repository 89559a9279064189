#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The Simple Service Discovery Protocol of UPnP: HTTP-like datagrams on 239.255.255.250:1900.
namespace Ssdp {

constexpr char MulticastGroup[] = "239.255.255.250";
constexpr quint16 Port = 1900;
constexpr char MediaRendererType[] = "urn:schemas-upnp-org:device:MediaRenderer:1";
// A datagram is at most this long; anything longer is no SSDP message.
constexpr qsizetype MaxDatagramBytes = 8 * 1024;
// How long a device counts as present when it says nothing of it (UPnP's recommended least).
constexpr int DefaultMaxAgeSeconds = 1800;

// What a datagram says about a device.
struct Message {
    enum class Kind {
        Answer,  // "HTTP/1.1 200 OK" to our search
        Alive,   // NOTIFY with NTS ssdp:alive
        ByeBye,  // NOTIFY with NTS ssdp:byebye
    };
    Kind kind = Kind::Answer;
    QByteArray type;      // ST of an answer, NT of a NOTIFY
    QByteArray usn;
    QByteArray location;  // empty for a byebye
    int maxAgeSeconds = DefaultMaxAgeSeconds;

    // The device's own part of the USN ("uuid:..."), which names it whatever service or
    // device type a message is about.
    QByteArray deviceId() const;
};

// Nothing for a search of another control point, a datagram of another kind, or one that is
// not SSDP. Header names are read in any case, as devices write them.
std::optional<Message> read(QByteArrayView datagram);

// The M-SEARCH for media renderers; mx is the most seconds a device may wait before it answers.
QByteArray searchRequest(int mx);

} // namespace Ssdp
