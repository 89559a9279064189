// A station's server sends any bytes: the head of its response, then sound with metadata
// blocks in between. Any bytes must read; how they are cut into pieces on the way must not
// change what is sound and what is metadata; a title is part of its block and shows without
// control characters.
#include "FuzzCheck.h"
#include "IcyReader.h"
#include "StreamResponse.h"

#include <cstdint>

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
    IcyReader whole(interval);
    QByteArray wholeSound;
    QList<QByteArray> wholeMetadata;
    whole.read(body, wholeSound, wholeMetadata);

    IcyReader pieces(interval);
    QByteArray piecesSound;
    QList<QByteArray> piecesMetadata;
    for (qsizetype offset = 0; offset < body.size(); offset += pieceSize)
        pieces.read(QByteArrayView(body).sliced(offset, qMin(pieceSize, body.size() - offset)), piecesSound, piecesMetadata);
    FUZZ_CHECK(wholeSound == piecesSound);
    FUZZ_CHECK(wholeMetadata == piecesMetadata);
    FUZZ_CHECK(wholeSound.size() <= body.size());

    for (const QByteArray &block : wholeMetadata) {
        FUZZ_CHECK(block.size() <= 255 * 16);
        if (const std::optional<QByteArray> title = IcyReader::streamTitle(block)) {
            FUZZ_CHECK(block.contains(*title));
            for (const QChar c : IcyReader::titleText(*title))
                FUZZ_CHECK(c.category() != QChar::Other_Control);
        }
    }
    return 0;
}
