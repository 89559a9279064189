#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The frames of the two codecs that radio stations send as bare streams: MPEG audio (MP3 and
// its layers I and II) and AAC in ADTS frames. Each frame starts with a header that tells its
// length, so that a stream joined anywhere can be cut at a frame's start.
namespace AudioFrames {

enum class Kind { Unknown, MpegAudio, Adts };

// What a response's content type announces; parameters and case do not matter.
Kind kindOfContentType(QByteArrayView contentType);

// The demuxer of libavformat that reads the kind; empty for Unknown.
QByteArray demuxerName(Kind kind);

struct Header {
    qsizetype length = 0;   // of the whole frame, header included
    quint32 signature = 0;  // what every frame of one stream has alike
    int samples = 0;        // per channel, in the frame
    int sampleRate = 0;
};

// The bytes of a frame's header of the kind, all of which tell it; 0 for Unknown.
qsizetype headerSize(Kind kind);

// The header of a frame of the kind at the start of data; none when the bytes there are not
// one, or too few to tell.
std::optional<Header> headerAt(Kind kind, QByteArrayView data);

struct Search {
    enum class Result { Found, NeedMore, None };
    Result result = Result::None;
    // Found: where the first frame starts; NeedMore: the first header whose next frame is not
    // here yet, or -1.
    qsizetype offset = -1;
};

// The first place in data where a frame starts that is followed by another frame of the same
// stream, so that a false sync inside a frame's bytes is not taken for a start. A header whose
// next frame lies past the bytes does not stop the search: a later pair answers. NeedMore while
// no pair is found, as more bytes may show one; None for an unknown kind.
Search findFrameStart(Kind kind, QByteArrayView data);

// How much of a stream's first sound is looked at for agreement with its content type.
inline constexpr qsizetype AgreementBytes = 4096;

// The demuxer for a stream whose response named the content type, once its first sound shows
// frames of the kind announced: empty when the two do not agree within AgreementBytes, or the
// type names neither kind; none while more sound may tell.
std::optional<QByteArray> agreedDemuxer(QByteArrayView contentType, QByteArrayView firstSound);

} // namespace AudioFrames
