// A Cast device sends any bytes on its connection. Any bytes must read within the bound of a
// frame; how they are cut into pieces on the way must not change the messages read or whether
// the stream broke; and every message read is written again to the same message.
#include "CastMessage.h"
#include "FuzzCheck.h"

#include <cstdint>

namespace {

struct Reading {
    QList<CastMessage> messages;
    bool broken = false;
};

Reading readInPieces(QByteArrayView stream, qsizetype pieceSize)
{
    CastFrameReader reader;
    Reading reading;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize)
        reader.read(stream.sliced(at, qMin(pieceSize, stream.size() - at)), reading.messages);
    reading.broken = reader.isBroken();
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype pieceSize = data[0] % 64 + 1;
    const QByteArrayView stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Reading whole = readInPieces(stream, qMax<qsizetype>(1, stream.size()));
    const Reading pieces = readInPieces(stream, pieceSize);
    FUZZ_CHECK(whole.messages == pieces.messages);
    FUZZ_CHECK(whole.broken == pieces.broken);
    for (const CastMessage &message : whole.messages) {
        FUZZ_CHECK(message.payload.size() <= CastFrames::MaxMessageBytes);
        CastMessage text = message;
        text.binary = false;
        const std::optional<CastMessage> again = CastFrames::decode(CastFrames::encode(text).sliced(4));
        FUZZ_CHECK(again && *again == text);
    }
    return 0;
}
