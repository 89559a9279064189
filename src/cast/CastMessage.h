#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The CastV2 protocol's one message, the protobuf CastMessage of cast_channel.proto, of which
// the player needs only the text payloads:
//   protocol_version = 1 (CASTV2_1_0 = 0), source_id = 2, destination_id = 3, namespace = 4,
//   payload_type = 5 (STRING = 0, BINARY = 1), payload_utf8 = 6, payload_binary = 7.
// Each goes on the wire as one frame: its length as four bytes, big-endian, then the message.
struct CastMessage {
    QByteArray sourceId;
    QByteArray destinationId;
    QByteArray nameSpace;
    QByteArray payload;  // the JSON text of payload_utf8
    bool binary = false;  // the payload came as payload_binary, which the player does not use

    bool operator==(const CastMessage &) const = default;
};

namespace CastFrames {

// Cast devices refuse messages larger than this, and so does the player.
constexpr qsizetype MaxMessageBytes = 64 * 1024;

QByteArray encode(const CastMessage &message);
// The fields of one message; unknown fields are passed over. Nothing when the bytes are not a
// well-formed protobuf message.
std::optional<CastMessage> decode(QByteArrayView bytes);

} // namespace CastFrames

// Cuts the bytes of a connection into messages, however they arrive. A frame that announces
// more than MaxMessageBytes, or a message that cannot be decoded, ends the reading for good:
// the connection is then no Cast connection to go on with.
class CastFrameReader
{
public:
    // The messages that the bytes complete, in order; false once the stream is broken.
    bool read(QByteArrayView bytes, QList<CastMessage> &messages);
    bool isBroken() const { return m_broken; }

private:
    QByteArray m_pending;
    bool m_broken = false;
};
