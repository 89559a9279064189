// A station's first sound is any bytes, whatever its content type says. A frame start found
// in them is a frame followed by another of the same stream; the demuxer is named only when
// the type announces the kind of frames found, and the answer does not change with bytes past
// those that decided it.
#include "AudioFrames.h"
#include "FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QByteArray types[] = {"audio/mpeg", "audio/aac", "audio/ogg", ""};
    const QByteArray &contentType = types[data[0] % 4];
    const QByteArray sound(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    for (const AudioFrames::Kind kind : {AudioFrames::Kind::MpegAudio, AudioFrames::Kind::Adts}) {
        const AudioFrames::Search search = AudioFrames::findFrameStart(kind, sound);
        FUZZ_CHECK(search.result != AudioFrames::Search::Result::None);
        if (search.result != AudioFrames::Search::Result::Found)
            continue;
        const std::optional<AudioFrames::Header> first = AudioFrames::headerAt(kind, QByteArrayView(sound).sliced(search.offset));
        FUZZ_CHECK(first && first->length > 0);
        const std::optional<AudioFrames::Header> second =
            AudioFrames::headerAt(kind, QByteArrayView(sound).sliced(search.offset + first->length));
        FUZZ_CHECK(second && second->signature == first->signature);
    }

    const std::optional<QByteArray> demuxer = AudioFrames::agreedDemuxer(contentType, sound);
    if (demuxer && !demuxer->isEmpty())
        FUZZ_CHECK(*demuxer == AudioFrames::demuxerName(AudioFrames::kindOfContentType(contentType)));
    if (demuxer)
        FUZZ_CHECK(AudioFrames::agreedDemuxer(contentType, sound + QByteArray(300, '\xFF')) == demuxer);
    return 0;
}
