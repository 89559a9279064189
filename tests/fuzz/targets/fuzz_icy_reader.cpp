// A station's server sends any bytes: the head of its response, then sound with metadata
// blocks in between. Any bytes must read; how they are cut into pieces on the way must not
// change what is sound and what is metadata; a title is part of its block and shows without
// control characters.
#include "FuzzCheck.h"
#include "IcyReader.h"
#include "StreamResponse.h"

#include <QList>

#include <cstdint>

namespace {

// What the reader made of the body given in pieces of one size: the sound, and each
// metadata block with the length of the sound before it.
struct ReadStream {
    QByteArray sound;
    QList<QByteArray> blocks;
    QList<qsizetype> blockPlaces;
};

ReadStream readInPieces(qint64 interval, const QByteArray &body, qsizetype pieceSize)
{
    IcyReader reader(interval);
    ReadStream read;
    for (qsizetype offset = 0; offset < body.size(); offset += pieceSize) {
        reader.read(
            QByteArrayView(body).sliced(offset, qMin(pieceSize, body.size() - offset)),
            [&](QByteArrayView sound) { read.sound += sound; },
            [&](const QByteArray &block) {
                read.blocks << block;
                read.blockPlaces << read.sound.size();
            });
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype pieceSize = data[0] % 64 + 1;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype headEnd = input.indexOf("\r\n\r\n");
    const QByteArray head = headEnd < 0 ? input : input.first(headEnd + 2);
    const QByteArray body = headEnd < 0 ? QByteArray() : input.sliced(headEnd + 4);

    StreamResponse response;
    for (const QByteArray &line : head.split('\n'))
        (void)response.addLine(line);
    (void)response.addLine("\r\n");
    (void)response.refusal();
    FUZZ_CHECK(response.metaInterval() >= 0 && response.metaInterval() <= IcyReader::MaxMetaInterval);

    // A stream of nothing but metadata is read with the shortest interval, so that every
    // input reaches the block reader.
    const qint64 interval = response.metaInterval() > 0 ? response.metaInterval() : 1 + data[0] % 16;
    const ReadStream whole = readInPieces(interval, body, body.size());
    const ReadStream pieces = readInPieces(interval, body, pieceSize);
    FUZZ_CHECK(whole.sound == pieces.sound);
    FUZZ_CHECK(whole.blocks == pieces.blocks);
    FUZZ_CHECK(whole.blockPlaces == pieces.blockPlaces);
    FUZZ_CHECK(whole.sound.size() <= body.size());

    for (const QByteArray &block : whole.blocks) {
        FUZZ_CHECK(block.size() <= 255 * 16);
        if (const std::optional<QByteArray> title = IcyReader::streamTitle(block)) {
            FUZZ_CHECK(block.contains(*title));
            for (const QChar c : IcyReader::titleText(*title))
                FUZZ_CHECK(c.category() != QChar::Other_Control);
        }
    }
    return 0;
}
