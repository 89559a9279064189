// A station's first sound is any bytes, whatever its content type says. A frame start found
// in them is a frame followed by another of the same stream; the demuxer is named only when
// the type announces the kind of frames found, and the answer does not change with bytes past
// those that decided it.
//
// Both answers are held against a model that tries every offset: a header there whose next
// frame lies past the bytes (a false sync claiming a long frame, say) must never hide a pair
// at a later offset.
#include "AudioFrames.h"
#include "FuzzCheck.h"

#include <cstdint>

namespace {

// The first offset whose frame is followed, at its length, by a frame of the same stream;
// -1 when there is none.
qsizetype firstPairByTryingEveryOffset(AudioFrames::Kind kind, QByteArrayView sound)
{
    for (qsizetype offset = 0; offset < sound.size(); ++offset) {
        const std::optional<AudioFrames::Header> first = AudioFrames::headerAt(kind, sound.sliced(offset));
        if (!first || first->length > sound.size() - offset)
            continue;
        const std::optional<AudioFrames::Header> second =
            AudioFrames::headerAt(kind, sound.sliced(offset + first->length));
        if (second && second->signature == first->signature)
            return offset;
    }
    return -1;
}

// What the agreement must answer: the demuxer once a pair lies within the bytes it looks at,
// nothing (disagreement) once it has looked at all of them without one, and no answer before.
std::optional<QByteArray> modelAgreement(const QByteArray &contentType, QByteArrayView sound)
{
    const AudioFrames::Kind kind = AudioFrames::kindOfContentType(contentType);
    if (kind == AudioFrames::Kind::Unknown)
        return QByteArray();
    const QByteArrayView looked = sound.first(qMin(sound.size(), AudioFrames::AgreementBytes));
    if (firstPairByTryingEveryOffset(kind, looked) >= 0)
        return AudioFrames::demuxerName(kind);
    if (sound.size() >= AudioFrames::AgreementBytes)
        return QByteArray();
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QByteArray types[] = {"audio/mpeg", "audio/aac", "audio/ogg", ""};
    const QByteArray &contentType = types[data[0] % 4];
    const QByteArray sound(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    for (const AudioFrames::Kind kind : {AudioFrames::Kind::MpegAudio, AudioFrames::Kind::Adts}) {
        const AudioFrames::Search search = AudioFrames::findFrameStart(kind, sound);
        const qsizetype pair = firstPairByTryingEveryOffset(kind, sound);
        FUZZ_CHECK(search.result == (pair >= 0 ? AudioFrames::Search::Result::Found
                                               : AudioFrames::Search::Result::NeedMore));
        if (pair >= 0)
            FUZZ_CHECK(search.offset == pair);
    }

    const std::optional<QByteArray> demuxer = AudioFrames::agreedDemuxer(contentType, sound);
    FUZZ_CHECK(demuxer == modelAgreement(contentType, sound));
    if (demuxer && !demuxer->isEmpty())
        FUZZ_CHECK(*demuxer == AudioFrames::demuxerName(AudioFrames::kindOfContentType(contentType)));
    if (demuxer)
        FUZZ_CHECK(AudioFrames::agreedDemuxer(contentType, sound + QByteArray(300, '\xFF')) == demuxer);
    return 0;
}
