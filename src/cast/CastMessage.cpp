/*
 * Writes and reads CastV2 messages as protobuf bytes by hand, without a protobuf library. encode
 * writes the six fields in field-number order and puts the body's length in front. decode walks
 * key after key, keeps the text fields and the payload type, and passes over the rest.
 * CastFrameReader keeps the bytes that have not yet completed a frame from one call of read to the
 * next, so a call may bring part of a frame, one frame or several.
 */
#include "CastMessage.h"

#include <QtEndian>

namespace {

// The low three bits of each field's key; any other wire type, such as the group types 3 and 4,
// makes decode refuse the message.
enum WireType : quint8 { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

// Seven bits at a time, lowest first, with the high bit set on every byte but the last: 300 gives
// 0xAC 0x02.
void appendVarint(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out += char((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += char(value);
}

// Key, then length, then the bytes: field 4 gives the key 4 << 3 | 2 = 0x22.
void appendText(QByteArray &out, int field, QByteArrayView text)
{
    appendVarint(out, quint64(field) << 3 | LengthDelimited);
    appendVarint(out, quint64(text.size()));
    out += text;
}

// A varint cut off by the end, or one still going after ten bytes, gives nothing; `at` has moved
// on by then, but every caller gives up on nothing.
std::optional<quint64> readVarint(QByteArrayView bytes, qsizetype &at)
{
    quint64 value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size())
            return std::nullopt;
        const quint8 byte = quint8(bytes[at++]);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

} // namespace

namespace CastFrames {

QByteArray encode(const CastMessage &message)
{
    QByteArray body;
    appendVarint(body, 1 << 3 | Varint);
    appendVarint(body, 0);  // CASTV2_1_0
    appendText(body, 2, message.sourceId);
    appendText(body, 3, message.destinationId);
    appendText(body, 4, message.nameSpace);
    appendVarint(body, 5 << 3 | Varint);
    appendVarint(body, 0);  // STRING
    appendText(body, 6, message.payload);
    // The prefix counts only the body: a body of 40 bytes gives 00 00 00 28.
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

std::optional<CastMessage> decode(QByteArrayView bytes)
{
    CastMessage message;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const std::optional<quint64> key = readVarint(bytes, at);
        if (!key)
            return std::nullopt;
        const quint64 field = *key >> 3;
        switch (*key & 7) {
        case Varint: {
            const std::optional<quint64> value = readVarint(bytes, at);
            if (!value)
                return std::nullopt;
            if (field == 5)
                message.binary = *value == 1;
            break;
        }
        // Fixed fields are skipped without being read; a skip past the end leaves `at` beyond the
        // size, which ends the loop and is refused after it.
        case Fixed64:
            at += 8;
            break;
        case Fixed32:
            at += 4;
            break;
        case LengthDelimited: {
            const std::optional<quint64> length = readVarint(bytes, at);
            // The length is checked against the bytes left before sliced is called, so an
            // announced length that overruns the buffer fails instead of reading beyond it.
            if (!length || *length > quint64(bytes.size() - at))
                return std::nullopt;
            const QByteArray value = bytes.sliced(at, qsizetype(*length)).toByteArray();
            at += qsizetype(*length);
            if (field == 2)
                message.sourceId = value;
            else if (field == 3)
                message.destinationId = value;
            else if (field == 4)
                message.nameSpace = value;
            else if (field == 6)
                message.payload = value;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    if (at > bytes.size())
        return std::nullopt;
    return message;
}

} // namespace CastFrames

// A frame whose four length bytes say 10 but whose body has only 6 bytes so far stops the loop;
// those bytes stay pending for the next call. Messages decoded before a broken frame stay in
// `messages`.
bool CastFrameReader::read(QByteArrayView bytes, QList<CastMessage> &messages)
{
    if (m_broken)
        return false;
    m_pending += bytes;
    qsizetype at = 0;
    while (m_pending.size() - at >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_pending.constData() + at);
        if (length > quint32(CastFrames::MaxMessageBytes)) {
            m_broken = true;
            break;
        }
        if (m_pending.size() - at - 4 < qsizetype(length))
            break;
        const std::optional<CastMessage> message = CastFrames::decode(QByteArrayView(m_pending).sliced(at + 4, length));
        if (!message) {
            m_broken = true;
            break;
        }
        messages.append(*message);
        at += 4 + qsizetype(length);
    }
    if (m_broken)
        m_pending.clear();
    else
        m_pending.remove(0, at);
    return !m_broken;
}
